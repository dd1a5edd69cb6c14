// The sinks: the debug log stays quiet until enabled, messages always show,
// and a capture puts the previous sinks back (later suites nest captures).
#include "engine/sinks.h"

#include <gtest/gtest.h>

namespace {

TEST(Sinks, LogIsQuietUnlessEnabledAndMessagesAlwaysShow) {
    engine::CapturedSinks sinks(false);
    engine::debug_log("hidden");
    engine::show_message("shown");
    engine::set_debug_log_enabled(true);
    engine::debug_log("visible");
    EXPECT_EQ(sinks.log, std::vector<std::string>{"visible"});
    EXPECT_EQ(sinks.messages, std::vector<std::string>{"shown"});
}

TEST(Sinks, CaptureRestoresThePreviousSinks) {
    engine::CapturedSinks outer;
    {
        engine::CapturedSinks inner(false);
        engine::debug_log("inner, but disabled");
        engine::show_message("to inner");
    }
    EXPECT_TRUE(engine::debug_log_enabled());
    engine::debug_log("to outer");
    engine::show_message("to outer");
    EXPECT_EQ(outer.log, std::vector<std::string>{"to outer"});
    EXPECT_EQ(outer.messages, std::vector<std::string>{"to outer"});
}

}  // namespace
