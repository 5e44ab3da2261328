/*
 * Builds an argument list, passes it to a spawner and turns a nonzero result into an exception.
 * The spawner is a parameter, so the command line and the error path work without starting a real
 * process. The default one returns as soon as the child is started and leaves waiting for it to a
 * detached thread.
 */
#include "app/hbExternalOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"

extern char** environ;

namespace {

// A null or blank text gives no words, which makes EditorCommand try its next choice. Quotes have
// no special meaning here.
std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream stream(text ? text : "");
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Needs at least one argument, since the error text names arguments[0].
void Start(const std::vector<std::string>& arguments, const misc::hbString& path, const hbSpawner& spawn) {
    const int error = spawn(arguments);
    if (error == 0)
        return;
    throw misc::hbException(0, misc::hbString(L"\"" + misc::NarrowToWide(arguments[0].c_str(), -1) +
                                              L"\" could not be started for \"" + path.GetText() +
                                              L"\": " + misc::NarrowToWide(std::strerror(error), -1)));
}

} // namespace

int SpawnDetached(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers borrow the strings of arguments, which must stay unchanged until the spawn call
    // returns.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The error number is the return value itself; errno is not consulted.
    const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return error;
    // The child runs on its own; a thread collects its end so that it leaves no zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return 0;
}

std::vector<std::string> EditorCommand(const misc::hbString& path) {
    std::vector<std::string> command = Words(std::getenv("VISUAL"));
    if (command.empty())
        command = Words(std::getenv("EDITOR"));
    if (command.empty())
        command.push_back("xdg-open");
    // Added after the splitting, so blanks in the path do not break it up: "emacs -nw" and "/a b"
    // give three arguments.
    command.push_back(misc::WideToNarrow(path.GetText()));
    return command;
}

void OpenInEditor(const misc::hbString& path, const hbSpawner& spawn) { Start(EditorCommand(path), path, spawn); }

void OpenFolder(const misc::hbString& folder, const hbSpawner& spawn) {
    Start({"xdg-open", misc::WideToNarrow(folder.GetText())}, folder, spawn);
}
