/*
 * Turns Qt messages into records on the global logger, mapping Qt's message type to a level. A
 * fatal message stops in an attached debugger and then aborts, after the record has been
 * delivered.
 */
#include "flog/qt.h"

#include "flog/logger.h"
#include "flog/windebug_outputhook.h"
#include "platform/win32.h"

#include <cstdlib>
#include <memory>

namespace flog {
namespace {

flog::level levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return level::debug;
    case QtInfoMsg: return level::info;
    case QtWarningMsg: return level::warning;
    // Qt's critical is logged as error; only QtFatalMsg becomes critical.
    case QtCriticalMsg: return level::error;
    case QtFatalMsg: return level::critical;
    }
    // Reached by any value outside the five cases, such as static_cast<QtMsgType>(5), which is
    // logged at debug.
    return level::debug;
}

} // namespace

void qt_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // simplified() trims the ends and collapses each inner run of whitespace to one space. The
    // record is delivered when this statement ends, before the fatal check below runs.
    global_logger.log(levelOf(type), context.file, context.line, context.function)
        << message.simplified() << field("category", context.category);
    if (type == QtFatalMsg) {
        platform::breakIntoDebuggerIfPresent();
        std::abort();
    }
}

void install_qt_message_handler()
{
    qInstallMessageHandler(qt_message_handler);
    global_logger.add_hook(std::make_unique<windebug_outputhook>());
}

} // namespace flog
