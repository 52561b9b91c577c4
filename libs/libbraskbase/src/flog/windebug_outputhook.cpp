/*
 * Formats each accepted record into a string, converts that UTF-8 text to a wide string through
 * QString, and passes it to OutputDebugStringW; an embedded zero byte ends the text the debugger
 * sees.
 */
#include "flog/windebug_outputhook.h"

#include "flog/format.h"
#include "platform/win32.h"

#include <QString>

#include <sstream>
#include <string>

void windebug_outputhook::write(const flog::record& r)
{
    if (!accepts(r))
        return;
    std::ostringstream line;
    flog::format_record(line, r, colored);
    const std::string utf8 = std::move(line).str();
    const std::wstring wide = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdWString();
    OutputDebugStringW(wide.c_str());
}
