#pragma once

#include "flog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// What a hook saw of one record, copied while the record still existed.
struct captured {
    std::int32_t level;
    std::string file;
    std::int32_t line;
    std::string message;
    std::vector<flog::field> fields;
    std::int64_t timestamp;
    const flog::output_hook* sink;

    std::string value(const std::string& key) const
    {
        for (const flog::field& f : fields)
            if (f.key == key)
                return f.value;
        return "<missing " + key + ">";
    }
};

// Keeps a copy of every record it accepts; shares the list so that a test can
// read it after a logger has taken the hook over.
class capture_hook : public flog::output_hook {
public:
    using list = std::vector<captured>;

    explicit capture_hook(std::shared_ptr<list> records = std::make_shared<list>()) : records(std::move(records)) {}

    void write(const flog::record& r) override
    {
        if (!accepts(r))
            return;
        records->push_back({r.level, r.file, r.line, std::string(r.message.view()), r.fields, r.timestamp, r.sink});
    }

    std::shared_ptr<list> records;
};

// Catches every record of the process-wide logger, debug ones too.
inline std::shared_ptr<capture_hook::list> captureGlobalLogger()
{
    auto hook = std::make_unique<capture_hook>();
    auto records = hook->records;
    flog::global_logger.set_level(flog::level::debug);
    flog::global_logger.add_hook(std::move(hook));
    return records;
}

} // namespace testing_support
