#pragma once
// Opening a file or a folder in another program, as a Linux desktop does: a file in the
// user's editor ($VISUAL, else $EDITOR, else xdg-open), a folder in the file manager
// (xdg-open). The program is started with posix_spawnp, found through PATH, never through a
// shell: the path is one argument whatever blanks or quotes it holds. An editor variable may
// carry its own arguments ("emacs -nw"); it is split at blanks. A program that cannot be
// started raises misc::hbException (number 0) naming the program, the path and the reason.
#include <functional>
#include <string>
#include <vector>

#include "foundation/hbString.h"

// Starts arguments[0] with arguments (UTF-8) and does not wait for it; returns 0 or the error
// number of the failed start.
using hbSpawner = std::function<int(const std::vector<std::string>& arguments)>;

// posix_spawnp with the program's environment.
int SpawnDetached(const std::vector<std::string>& arguments);

// The editor command line for path: the words of $VISUAL, else of $EDITOR (an unset or blank
// variable counts as missing), else "xdg-open"; then the path.
std::vector<std::string> EditorCommand(const misc::hbString& path);

void OpenInEditor(const misc::hbString& path, const hbSpawner& spawn = SpawnDetached);
void OpenFolder(const misc::hbString& folder, const hbSpawner& spawn = SpawnDetached);
