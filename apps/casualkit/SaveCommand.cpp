/*
 * Offers a "save" command that turns a save file into text and text into a save file.
 * AddSaveCommand binds the parser to the caller's SaveOptions, which must outlive the parsing, and
 * RunSave picks the direction that was given. Both directions load the constants first, because
 * SaveCrypto keeps them as shared state that the later calls work from. Failures print a reason or
 * log it and return 1; a wrong use returns 2.
 */
#include "SaveCommand.h"

#include "RunCommand.h"
#include "casualkit/core/SaveCrypto.h"
#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/data/GameSettings.h"
#include "casualkit/engine/data/TypeBuilder.h"
#include "casualkit/platform/AtomicFile.h"
#include "casualkit/platform/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace ck::app {
namespace {

// The constants come from the game folder's settings only, never from the command line, so that
// they do not end up in a shell history.
bool LoadConstants(const SaveOptions& options, const char* command) {
    const std::filesystem::path gameDir = options.gameDir.empty() ? SampleGameDir() : options.gameDir;
    const std::filesystem::path file = gameDir / "settings.json";
    const std::optional<std::string> text = AtomicFile::Read(file);
    if (!text) {
        std::fprintf(stderr, "casualkit save %s: cannot read %s\n", command, file.string().c_str());
        return false;
    }
    TypeRegistry registry;
    // This registry knows SaveKeys alone, not the program's full set of types; a section of
    // another type would have to be added before it could be read here.
    registry.Add<SaveKeys>();
    GameSettings settings;
    Diagnostics diagnostics;
    if (!settings.Load(registry, *text, file.string(), diagnostics)) {
        diagnostics.LogAll();
        return false;
    }
    return SaveCrypto::Configure(registry, settings);
}

std::optional<std::string> ReadInput(const std::filesystem::path& file) {
    if (file == "-") {
        // Reads to the end of the input without skipping white space. No input gives an empty
        // text, not a failure.
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    std::optional<std::string> text = AtomicFile::Read(file);
    if (!text) {
        std::fprintf(stderr, "casualkit save: cannot read %s\n", file.string().c_str());
    }
    return text;
}

}  // namespace

CLI::App* AddSaveCommand(CLI::App& app, SaveOptions& options) {
    CLI::App* save = app.add_subcommand("save", "Read or make save files with a game folder's constants");
    // Exactly one sub-command is required, so decode and encode cannot be combined and RunSave's
    // final 2 is only a fallback.
    save->require_subcommand(1);
    save->add_option("--game", options.gameDir, "Game folder whose settings.json holds the constants")
        ->check(CLI::ExistingDirectory);
    CLI::App* decode = save->add_subcommand("decode", "Print the text of a save file");
    // --game may come after the sub-command as well as before it.
    decode->fallthrough();
    decode->add_option("file", options.file, "The .sav file")->required()->check(CLI::ExistingFile);
    CLI::App* encode =
        save->add_subcommand("encode", "Encrypt a text (a record's JSON, or a plain value) into a save file");
    encode->fallthrough();
    encode->add_option("file", options.file, "The text file, - for standard input")->required();
    encode->add_option("--out", options.out, "The .sav file to write (default: standard output)");
    return save;
}

int RunSave(const CLI::App& save, const SaveOptions& options) {
    if (save.got_subcommand("decode")) {
        return DecodeSave(options);
    }
    if (save.got_subcommand("encode")) {
        return EncodeSave(options);
    }
    return 2;
}

int DecodeSave(const SaveOptions& options) {
    if (!LoadConstants(options, "decode")) {
        return 1;
    }
    const std::optional<std::string> bytes = ReadInput(options.file);
    if (!bytes) {
        return 1;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    // Not Decrypt: its empty result cannot tell a failure from a saved empty text, which is valid.
    const SaveCrypto::Result<std::string> text = SaveCrypto::DecryptStringFromBytes(
        std::span<const std::uint8_t>(data, bytes->size()), SaveCrypto::GetKey(), SaveCrypto::GetIV());
    if (!text.value) {
        std::fprintf(stderr, "casualkit save decode: %s cannot be decoded: %s\n",
                     options.file.string().c_str(), text.error.c_str());
        return 1;
    }
    // Written by length, so a zero byte in the text does not cut it short.
    std::fwrite(text.value->data(), 1, text.value->size(), stdout);
    // Encode takes one final line break off again, so "abc" goes out as "abc\n" and comes back in
    // as "abc".
    std::fputc('\n', stdout);
    return 0;
}

int EncodeSave(const SaveOptions& options) {
    // Checked before anything is read; a pipe or a redirected file passes.
    if (options.out.empty() && ::isatty(STDOUT_FILENO) != 0) {
        std::fprintf(stderr,
                     "casualkit save encode: give --out FILE.sav; the bytes are not for a terminal\n");
        return 2;
    }
    if (!LoadConstants(options, "encode")) {
        return 1;
    }
    std::optional<std::string> text = ReadInput(options.file);
    if (!text) {
        return 1;
    }
    // One final line break is the editor's (and decode's), not the record's.
    if (!text->empty() && text->back() == '\n') {
        text->pop_back();
        // A "\r\n" pair counts as one break: "abc\r\n" becomes "abc", while "abc\n\n" keeps its
        // first break and a lone "\r" stays.
        if (!text->empty() && text->back() == '\r') {
            text->pop_back();
        }
    }
    const SaveCrypto::Bytes cipher = SaveCrypto::Encrypt(*text);
    // No bytes means the encryption failed. Returning here leaves an existing output file as it
    // was.
    if (cipher.empty()) {
        return 1;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(cipher.data()), cipher.size());
    if (options.out.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return 0;
    }
    return AtomicFile::Write(options.out, bytes) ? 0 : 1;
}

}  // namespace ck::app
