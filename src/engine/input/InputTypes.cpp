/*
 * Fills a TypeRegistry with the words that input script files use for keys, touch phases and
 * pointer, key and ad actions, and then with the file format "input". InputScriptInfo is the
 * record behind that format, and its events hold fields of these enumerations, so the tables here
 * decide which spellings a script can use. InputScript::Load and Parse take a registry to read
 * with, so this registration has to be done on that registry before a script is read. The function
 * keeps no state of its own; its whole effect is on the registry passed in.
 */
#include "casualkit/engine/input/InputTypes.h"

#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/engine/input/InputScript.h"
#include "casualkit/engine/input/KeyCode.h"

namespace ck {

// Registers the enumerations first and the file format that uses them last. A new enumerator in
// one of these types needs an entry here before a script can name it.
void RegisterInputTypes(TypeRegistry& registry) {
    using K = KeyCode;
    // Repeats the names of the tables in KeyCode.cpp, so a key added to one place has to be added
    // to the other, or scripts and KeyCodeFromName will accept different names. In an entry such
    // as {"K", K::K} the string is the name in the file, the first K the alias above and the
    // second the enumerator.
    registry.Enum<KeyCode>("KeyCode", {{"None", K::None},
                                       {"Backspace", K::Backspace},
                                       {"Tab", K::Tab},
                                       {"Return", K::Return},
                                       {"Escape", K::Escape},
                                       {"Space", K::Space},
                                       {"Alpha0", K::Alpha0},
                                       {"Alpha1", K::Alpha1},
                                       {"Alpha2", K::Alpha2},
                                       {"Alpha3", K::Alpha3},
                                       {"Alpha4", K::Alpha4},
                                       {"Alpha5", K::Alpha5},
                                       {"Alpha6", K::Alpha6},
                                       {"Alpha7", K::Alpha7},
                                       {"Alpha8", K::Alpha8},
                                       {"Alpha9", K::Alpha9},
                                       {"A", K::A},
                                       {"B", K::B},
                                       {"C", K::C},
                                       {"D", K::D},
                                       {"E", K::E},
                                       {"F", K::F},
                                       {"G", K::G},
                                       {"H", K::H},
                                       {"I", K::I},
                                       {"J", K::J},
                                       {"K", K::K},
                                       {"L", K::L},
                                       {"M", K::M},
                                       {"N", K::N},
                                       {"O", K::O},
                                       {"P", K::P},
                                       {"Q", K::Q},
                                       {"R", K::R},
                                       {"S", K::S},
                                       {"T", K::T},
                                       {"U", K::U},
                                       {"V", K::V},
                                       {"W", K::W},
                                       {"X", K::X},
                                       {"Y", K::Y},
                                       {"Z", K::Z},
                                       {"Delete", K::Delete},
                                       {"UpArrow", K::UpArrow},
                                       {"DownArrow", K::DownArrow},
                                       {"RightArrow", K::RightArrow},
                                       {"LeftArrow", K::LeftArrow},
                                       {"RightShift", K::RightShift},
                                       {"LeftShift", K::LeftShift},
                                       {"RightControl", K::RightControl},
                                       {"LeftControl", K::LeftControl},
                                       {"RightAlt", K::RightAlt},
                                       {"LeftAlt", K::LeftAlt}});
    using P = TouchPhase;
    // Both spellings of "canceled" have always been read.
    registry.Enum<P>("TouchPhase", {{"began", P::Began},
                                    {"moved", P::Moved},
                                    {"stationary", P::Stationary},
                                    {"ended", P::Ended},
                                    {"canceled", P::Canceled},
                                    {"cancelled", P::Canceled}});
    // Kept apart from KeyAction although both use "down" and "up": a pointer can also move, while
    // "move" is no entry for a key.
    registry.Enum<PointerAction>(
        "PointerAction",
        {{"down", PointerAction::Down}, {"move", PointerAction::Move}, {"up", PointerAction::Up}});
    registry.Enum<KeyAction>("KeyAction", {{"down", KeyAction::Down}, {"up", KeyAction::Up}});
    // One list covers two sorts of action: the first three say how an ad ends, the last two switch
    // whether a placement is ready. InputSystem::SteerAds tells them apart.
    registry.Enum<AdAction>("AdAction", {{"finished", AdAction::Finished},
                                         {"skipped", AdAction::Skipped},
                                         {"failed", AdAction::Failed},
                                         {"ready", AdAction::Ready},
                                         {"unready", AdAction::Unready}});
    // The name "input" ties files of this format to InputScriptInfo; the text describes the format
    // to people.
    registry.FileFormat<InputScriptInfo>("input",
                                         "An input script (casualkit run --input FILE, a game folder's "
                                         "autoplay.json): a timeline of input events.");
}

}  // namespace ck
