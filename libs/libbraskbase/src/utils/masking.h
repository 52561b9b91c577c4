#pragma once

#include <QString>
#include <QStringList>

namespace utils {

// Shortens every argument that holds "token" so that only the start of the secret is logged.
QStringList maskTokens(const QStringList& arguments);

// Replaces the user's folder name after "Users\", "Users/" and "home/" by "...".
QString anonymizePath(const QString& path);
QStringList anonymizePaths(const QStringList& paths);

} // namespace utils
