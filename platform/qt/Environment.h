#pragma once

// Inside the layer only: settings the launcher gives the toolkit through its own environment, kept out of the
// environment of the programs it starts.

#include <vector>

// Sets a variable for the launcher alone; one the user set already stays as the user set it, for the children too.
void SetForLauncherOnly(const char* name, const char* value);
// The environment for a program the launcher starts: its own, without what SetForLauncherOnly added. Made before
// a fork, since a child of a program with threads may not allocate.
std::vector<char*> ChildEnvironment();
