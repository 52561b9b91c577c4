// Logs through the process-wide logger, with log statements and Qt messages,
// from the destructor of a static object that ends after the logger has let
// its hooks go. Every step is reported straight to standard output, so the
// test sees in which order things happened and that the program got through.

#include "flog.h"

#include <QDebug>
#include <QtGlobal>

#include <memory>
#include <string>
#include <unistd.h>

namespace {

void report(const std::string& text)
{
    const std::string line = text + "\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, line.data(), line.size());
}

// Reports each record it receives and its own end.
class reporting_hook : public flog::output_hook {
public:
    ~reporting_hook() override { report("hook destroyed"); }

    void write(const flog::record& r) override
    {
        if (accepts(r))
            report("record: " + std::string(r.message.view()));
    }
};

struct logs_at_exit {
    ~logs_at_exit()
    {
        FLOG_INFO("logs_at_exit::~logs_at_exit") << "statement after the logger" << flog::field("key", 1);
        FLOG_ERROR("logs_at_exit::~logs_at_exit") << "error after the logger";
        qWarning("qt warning after the logger");
        qDebug() << "qt debug after the logger";
        report("logged after the logger");
    }
};

// Constructed before every static object without a priority, so destroyed
// after all of them, the process-wide logger included.
__attribute__((init_priority(101))) logs_at_exit atExit;

} // namespace

int main()
{
    flog::global_logger.set_level(flog::level::debug);
    flog::install_qt_message_handler();
    flog::add_stdout_hook(flog::global_logger);
    flog::global_logger.add_hook(std::make_unique<reporting_hook>());
    FLOG_INFO("main") << "statement before exit";
    qWarning("qt warning before exit");
    return 0;
}
