#pragma once

#include <QString>
#include <QtMessageHandler>

namespace flog {

// Qt's message handler: every Qt message becomes a record on the global
// logger; a fatal one then stops in an attached debugger and aborts.
void qt_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Installs qt_message_handler and adds the debugger hook to the global logger.
void install_qt_message_handler();

} // namespace flog
