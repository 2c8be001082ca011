#pragma once

// An installation of the program in a temporary folder, as the program finds
// one on a user's machine: a program folder with the shipped data files, the
// model library and the help pages, a per-user settings base and a shared
// data folder that the environment points at, and a folder for the user's
// schedules.

#include <string>

namespace quav::test {

class TempDir;

// Makes the folders "program", "local", "public" and "work" in `dir`, copies
// the shipped cities, bases, model library and help pages into "program",
// and points LOCALAPPDATA at "local" and PUBLIC at "public". Returns the
// program folder.
std::string InstallProgram(const TempDir &dir);

// Takes the environment of InstallProgram away again.
void UninstallProgram();

} // namespace quav::test
