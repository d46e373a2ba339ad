// Class-wide events are raised under a name of their own ("LevelManager.OnGameStart"): the run trace
// prints it and tools look events up by it. The name is written by hand beside the member, so these
// checks hold every event to "Type.member" of the type that holds it, and every class-wide event of
// the sources to a registration.

#include "casualkit/engine/data/TypeInfo.h"
#include "casualkit/engine/data/TypeRegistry.h"
#include "casualkit/game/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace ck {
namespace {

TEST(EventNames, EveryRegisteredEventIsRaisedAsTypeDotMember) {
    TypeRegistry registry;
    RegisterAllTypes(registry);
    std::size_t events = 0;
    for (const TypeInfo* type : registry.Types()) {
        for (const EventInfo& event : type->Events()) {
            ++events;
            EXPECT_EQ(event.raisedAs, type->Name() + "." + event.member) << "event " << event.member;
        }
    }
    EXPECT_GT(events, 0u);
}

// `static inline Event<...> Name{"..."};` in a class's header: a class-wide event.
TEST(EventNames, EveryClassWideEventOfTheSourcesIsRegistered) {
    TypeRegistry registry;
    RegisterAllTypes(registry);
    std::set<std::string> registered;
    for (const TypeInfo* type : registry.Types()) {
        for (const EventInfo& event : type->Events()) {
            registered.insert(type->Name() + "." + event.member);
        }
    }
    const std::regex classLine(R"(^(class|struct)\s+(\w+)[^;]*$)");
    const std::regex eventLine(R"(static\s+inline\s+(?:Manager)?Event<[^>]*>\s+(\w+)\s*\{\s*"([^"]*)\")");
    std::size_t declared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CK_SOURCE_DIR "/src")) {
        if (entry.path().extension() != ".h") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::string owner;
        while (std::getline(in, line)) {
            std::smatch match;
            if (std::regex_search(line, match, classLine)) {
                owner = match[2];
            } else if (std::regex_search(line, match, eventLine)) {
                ++declared;
                const std::string expected = owner + "." + match[1].str();
                EXPECT_EQ(match[2].str(), expected) << entry.path();
                EXPECT_TRUE(registered.contains(expected))
                    << expected << " (" << entry.path() << ") is not named by its type's Describe";
            }
        }
    }
    EXPECT_GT(declared, 0u) << "no class-wide event found: the pattern no longer matches the declarations";
}

}  // namespace
}  // namespace ck
