#pragma once
// The recent-file list in the per-user store: key
// "Tessaron GmbH, Orbenfeld/CalvexApplicationSample/Recent File List", string values "File1" .. "File9" (UTF-16LE
// with a terminating zero, as registry strings are), newest first. At most nine files.
#include <string>
#include <vector>

constexpr int kRecentFileCount = 9;
constexpr char kRecentFilesKey[] = "Tessaron GmbH, Orbenfeld/CalvexApplicationSample/Recent File List";

// The stored list; empty when there is none. A damaged store is an error (misc::hbException
// naming the key's folder and what is wrong).
std::vector<std::wstring> LoadRecentFiles();
// Replaces the stored list by the first nine files; errors as above.
void SaveRecentFiles(const std::vector<std::wstring>& files);
