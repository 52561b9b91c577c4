#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace testing_support {

// The whole content of a file; empty when it cannot be read.
inline std::string fileText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

} // namespace testing_support
