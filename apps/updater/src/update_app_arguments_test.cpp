/*
 * Checks that UpdateApp hands the process's full argv to QCoreApplication. A second "--" and a
 * non-ASCII argument must survive, not just the split parts.
 */
#include "platform/win32_posix.h"
#include "update_app.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UpdateAppArguments, ApplicationSeesTheWholeCommandLine)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QStringList commandLine = {"/opt/updater", "--console", "--setup=/tmp/setup.exe", "--launchid=abc",
                                     "--",           "/opt/korvane", "--", QStringLiteral(u"\u00fcber")};
    // storage owns the bytes that argv points into and must live as long as app does. argv ends in
    // a null entry, like a real one.
    std::vector<std::string> storage;
    for (const QString& argument : commandLine)
        storage.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    platform::setArguments(static_cast<int>(storage.size()), argv.data());

    // The restart list is the tail after the first "--", but arguments() must still show all eight
    // entries.
    UpdateApp app("/tmp/setup.exe", commandLine.mid(5));

    EXPECT_EQ(QCoreApplication::arguments(), commandLine);
}

} // namespace
