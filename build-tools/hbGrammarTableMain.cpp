// hbGrammarTable: the build-time generator of scanner grammar tables.
//
//   hbGrammarTable DESCRIPTION [--table FILE]... [--debug-symbols FILE]...
//                  [--embed QUALIFIED_NAME --source FILE.cpp --header FILE.h]
//
// Reads the grammar description, builds its minimal deterministic automaton and writes the
// table (to every --table file), the debug-symbol file (to every --debug-symbols file) and,
// with --embed, C++ text that embeds the table. Nothing is written when the description has
// a fault: the message goes to the standard error and the exit status is 1. Each file is
// written beside itself under a temporary name and renamed, so a reader never sees half a file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build-tools/hbEmbeddedSource.h"
#include "build-tools/hbGrammarTableWriter.h"
#include "foundation/hbException.h"

namespace {

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    const std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        out.close();
        if (!out)
            buildtools::ThrowGrammarError(temporary + ": cannot write");
    }
    std::filesystem::rename(temporary, target);
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, text.data(), text.size());
}

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFileAtomically(path, bytes.data(), bytes.size());
}

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "hbGrammarTable: %s\n"
                 "usage: hbGrammarTable DESCRIPTION [--table FILE]... [--debug-symbols FILE]...\n"
                 "                      [--embed QUALIFIED_NAME --source FILE.cpp --header FILE.h]\n",
                 problem.c_str());
    return 2;
}

int Run(int argc, char** argv) {
    std::string description;
    std::vector<std::string> tables;
    std::vector<std::string> debugSymbols;
    std::string embedName, source, header;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (argument == "--table" && (v = value()))
            tables.push_back(v);
        else if (argument == "--debug-symbols" && (v = value()))
            debugSymbols.push_back(v);
        else if (argument == "--embed" && (v = value()))
            embedName = v;
        else if (argument == "--source" && (v = value()))
            source = v;
        else if (argument == "--header" && (v = value()))
            header = v;
        else if (argument.rfind("--", 0) == 0)
            return Usage("unknown option or missing value: " + argument);
        else if (description.empty())
            description = argument;
        else
            return Usage("more than one description: " + argument);
    }
    if (description.empty())
        return Usage("no description given");
    if (embedName.empty() != source.empty() || embedName.empty() != header.empty())
        return Usage("--embed, --source and --header go together");
    if (tables.empty() && debugSymbols.empty() && embedName.empty())
        return Usage("nothing to write");

    const buildtools::GrammarTable table =
        buildtools::GenerateGrammarTable(buildtools::ReadGrammarDescription(description));
    buildtools::EmbeddedSource embedded;
    if (!embedName.empty())
        embedded = buildtools::MakeEmbeddedSource(table.table, embedName,
                                                  std::filesystem::path(header).filename().string(),
                                                  std::filesystem::path(description).filename().string());
    for (const std::string& path : tables)
        WriteFileAtomically(path, table.table);
    for (const std::string& path : debugSymbols)
        WriteFileAtomically(path, table.debugSymbols);
    if (!embedName.empty()) {
        WriteFileAtomically(header, embedded.header);
        WriteFileAtomically(source, embedded.source);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const misc::hbException& e) {
        std::fprintf(stderr, "hbGrammarTable: %s\n", e.GetMessage().ToNarrow().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hbGrammarTable: %s\n", e.what());
    }
    return 1;
}
