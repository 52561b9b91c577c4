/*
 * Exercises the filtering every output_hook applies and how logger fans records out to the hooks
 * it owns. Records are made through the hook and logger factories and delivered when each
 * statement ends. Other cases cover how thresholds and colour reach the owned hooks, the order in
 * which hooks are destroyed, and what a throwing hook or a null hook does. The file ends with
 * spinlock_guard release and the global logger's starting state.
 */
#include "flog.h"
#include "testing/capture_hook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using testing_support::capture_hook;
using ::testing::ElementsAre;

namespace {

// Names every record it receives into a shared journal, and its own end too.
class journal_hook : public flog::output_hook {
public:
    journal_hook(std::string name, std::shared_ptr<std::vector<std::string>> journal)
        : name(std::move(name)), journal(std::move(journal))
    {
    }
    ~journal_hook() override { journal->push_back(name + " destroyed"); }

    // logger::write checks only the logger's own threshold before calling each hook, so a hook
    // that wants its own threshold must call accepts itself.
    void write(const flog::record& r) override
    {
        if (accepts(r))
            journal->push_back(name + " " + std::string(r.message.view()));
    }

    std::string name;
    // Shared, so entries written by hooks, including their destruction notes, stay readable after
    // the logger and its hooks are gone.
    std::shared_ptr<std::vector<std::string>> journal;
};

TEST(FlogHook, NewHookAcceptsInfoAndAboveOnly)
{
    capture_hook hook;
    hook.debug("f", 1, "fn");
    hook.info("f", 2, "fn");
    hook.warning("f", 3, "fn");
    hook.error("f", 4, "fn");
    // There is no critical factory, so log builds that record. At the default threshold of info
    // (1), only the debug (0) record is refused, which leaves four.
    hook.log(flog::level::critical, "f", 5, "fn");
    ASSERT_EQ(hook.records->size(), 4u);
    EXPECT_EQ(hook.records->front().level, flog::level::info);
}

TEST(FlogHook, DisabledHookAcceptsNothing)
{
    capture_hook hook;
    // accepts reads enabled before the level, so even an error record is refused.
    hook.enabled = false;
    hook.error("f", 1, "fn");
    EXPECT_TRUE(hook.records->empty());
}

TEST(FlogLogger, SetLevelReturnsThePreviousThreshold)
{
    flog::logger logger;
    // A new logger starts at the output_hook default of info, so the first call returns info and
    // the second returns the debug value just set.
    EXPECT_EQ(logger.set_level(flog::level::debug), flog::level::info);
    EXPECT_EQ(logger.set_level(flog::level::error), flog::level::debug);
}

TEST(FlogLogger, AddHookCopiesThresholdAndColourIntoTheHook)
{
    flog::logger logger;
    auto early = std::make_unique<capture_hook>();
    auto earlyRecords = early->records;
    logger.add_hook(std::move(early));
    // The early hook was added at info. This call lowers it through logger::set_level's loop,
    // while add_hook copies debug and colour into the late hook.
    logger.set_level(flog::level::debug);
    logger.set_colored(true);
    auto late = std::make_unique<capture_hook>();
    auto* lateHook = late.get();
    logger.add_hook(std::move(late));

    EXPECT_EQ(lateHook->level, flog::level::debug);
    EXPECT_TRUE(lateHook->colored);
    logger.debug("f", 1, "fn") << "d";
    EXPECT_EQ(earlyRecords->size(), 1u);
    EXPECT_EQ(lateHook->records->size(), 1u);
}

TEST(FlogLogger, SetColoredReachesEveryHook)
{
    flog::logger logger;
    auto hook = std::make_unique<capture_hook>();
    auto* added = hook.get();
    logger.add_hook(std::move(hook));
    logger.set_colored(true);
    EXPECT_TRUE(added->colored);
    // logger::set_colored sets the logger's own flag through output_hook::set_colored and then
    // pushes it to each hook.
    EXPECT_TRUE(logger.colored);
}

TEST(FlogLogger, LoggerThresholdFiltersBeforeTheHooks)
{
    flog::logger logger;
    auto hook = std::make_unique<capture_hook>();
    auto* added = hook.get();
    logger.add_hook(std::move(hook));
    // The hook now takes debug, but the logger is still at info, so logger::write returns before
    // any hook sees the record.
    added->set_level(flog::level::debug);
    logger.debug("f", 1, "fn");
    EXPECT_TRUE(added->records->empty());
}

TEST(FlogLogger, RaisedHookThresholdDropsOnlyForThatHook)
{
    flog::logger logger;
    auto journal = std::make_shared<std::vector<std::string>>();
    logger.add_hook(std::make_unique<journal_hook>("a", journal));
    auto quiet = std::make_unique<journal_hook>("b", journal);
    auto* quietHook = quiet.get();
    logger.add_hook(std::move(quiet));
    logger.add_hook(std::make_unique<journal_hook>("c", journal));
    // Set directly on hook b, so only b rises. "one" (info 1) passes the logger and a and c but
    // not b (threshold 3); "two" (error 3) reaches all three.
    quietHook->set_level(flog::level::error);

    logger.info("f", 1, "fn") << "one";
    logger.error("f", 2, "fn") << "two";
    EXPECT_THAT(*journal, ElementsAre("a one", "c one", "a two", "b two", "c two"));
}

TEST(FlogLogger, HooksAreDestroyedInInsertionOrder)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    {
        flog::logger logger;
        // release_hooks resets the moved-out pointers front to back, so the hooks die in the order
        // they were added.
        for (const char* name : {"a", "b", "c"})
            logger.add_hook(std::make_unique<journal_hook>(name, journal));
    }
    EXPECT_THAT(*journal, ElementsAre("a destroyed", "b destroyed", "c destroyed"));
}

TEST(FlogLogger, ARecordMadeWhileTheHooksAreDestroyedReachesNoneOfThem)
{
    struct logs_when_destroyed : flog::output_hook {
        explicit logs_when_destroyed(flog::logger& owner) : owner(owner) {}
        // When this hook dies, a is already gone and c is still alive. The hook list was emptied
        // before any reset, so this record reaches no hook, and the journal holds only destruction
        // notes.
        ~logs_when_destroyed() override { owner.info("f", 1, "fn") << "from a hook's end"; }
        void write(const flog::record&) override {}
        flog::logger& owner;
    };
    auto journal = std::make_shared<std::vector<std::string>>();
    {
        flog::logger logger;
        logger.add_hook(std::make_unique<journal_hook>("a", journal));
        logger.add_hook(std::make_unique<logs_when_destroyed>(logger));
        logger.add_hook(std::make_unique<journal_hook>("c", journal));
    }
    EXPECT_THAT(*journal, ElementsAre("a destroyed", "c destroyed"));
}

TEST(FlogLogger, AnEmptyHookIsNeverAdded)
{
    flog::logger logger;
    auto journal = std::make_shared<std::vector<std::string>>();
    // add_hook returns early on a null pointer, so the list never holds one that write would call
    // through.
    logger.add_hook(nullptr);
    logger.add_hook(std::make_unique<journal_hook>("a", journal));
    logger.info("f", 1, "fn") << "one";
    EXPECT_THAT(*journal, ElementsAre("a one"));
}

TEST(FlogLogger, AThrowingHookStopsThatRecordForLaterHooksOnly)
{
    struct throwing_hook : flog::output_hook {
        void write(const flog::record&) override { throw std::runtime_error("sink broke"); }
    };
    flog::logger logger;
    auto journal = std::make_shared<std::vector<std::string>>();
    logger.add_hook(std::make_unique<throwing_hook>());
    logger.add_hook(std::make_unique<journal_hook>("after", journal));
    // The throw leaves logger::write's loop before the second hook. record's destructor then
    // swallows it, so the statement returns normally.
    logger.info("f", 1, "fn") << "lost";
    EXPECT_THAT(*journal, ElementsAre());
}

TEST(FlogSpinlock, IsReleasedOnEveryWayOut)
{
    std::atomic<std::int32_t> lock{0};
    {
        flog::spinlock_guard guard(lock);
        // The constructor swapped 1 into the lock. The destructor stores 0, which happens on a
        // normal scope exit and during unwinding alike.
        EXPECT_EQ(lock.load(), 1);
    }
    EXPECT_EQ(lock.load(), 0);
    try {
        flog::spinlock_guard guard(lock);
        throw std::runtime_error("formatting failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(lock.load(), 0);
}

TEST(FlogGlobalLogger, StartsAtInfoWithoutColour)
{
    EXPECT_EQ(flog::global_logger.level, flog::level::info);
    EXPECT_FALSE(flog::global_logger.colored);
    EXPECT_TRUE(flog::global_logger.enabled);
}

} // namespace
