#include "flog.h"
#include "testing/capture_hook.h"
#include "testing/formatted_record.h"

#include <gtest/gtest.h>

#include <atomic>
#include <locale>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Names the booleans as the logger's own locale does, so that every locale
// the other thread installs must give the same texts.
struct yes_no : std::numpunct<char> {
    std::string do_truename() const override { return "yes"; }
    std::string do_falsename() const override { return "no"; }
};

// Keeps replacing the global locale with a new one, each replacement
// releasing the one before, until told to stop.
class locale_replacer {
public:
    locale_replacer()
        : thread([this] {
              while (!stop.load())
                  std::locale::global(std::locale(std::locale::classic(), new yes_no));
          })
    {
    }

    ~locale_replacer()
    {
        stop.store(true);
        thread.join();
    }

    locale_replacer(const locale_replacer&) = delete;
    locale_replacer& operator=(const locale_replacer&) = delete;

private:
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST(FlogLocale, FieldsAndRecordsRenderWhileAnotherThreadReplacesTheGlobalLocale)
{
    const auto delivered = testing_support::captureGlobalLogger();
    constexpr int rounds = 20000;
    const locale_replacer replacer;
    for (int i = 0; i < rounds; ++i) {
        const bool value = i % 2 == 0;
        ASSERT_EQ(flog::field("k", value).value, value ? "yes" : "no");
        ASSERT_EQ(flog::field("n", -1000000 - i).value, std::to_string(-1000000 - i));

        flog::record r("f", 1, "test", flog::level::info, nullptr);
        r << value << ' ' << 1000000 + i << flog::field("k", value);
        const std::string expected = std::string(value ? "yes" : "no") + ' ' + std::to_string(1000000 + i);
        ASSERT_EQ(r.message.view(), expected);
        ASSERT_EQ(testing_support::formattedTail(r).substr(0, expected.size() + 1), ' ' + expected);

        FLOG_DEBUG("test") << value << flog::field("k", value) << flog::field("n", i);
    }
    ASSERT_EQ(delivered->size(), std::size_t(rounds));
    EXPECT_EQ(delivered->back().message, "no");
    EXPECT_EQ(delivered->back().value("k"), "no");
}

} // namespace
