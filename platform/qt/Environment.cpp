/*
 * Sets variables in the launcher's environment and remembers their names, so that ChildEnvironment
 * can leave them out.
 */
#include "platform/qt/Environment.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

static std::vector<std::string>& LauncherOnly() {
    static std::vector<std::string> names;
    return names;
}

void SetForLauncherOnly(const char* name, const char* value) {
    const char* set = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (set && *set)
        return;
    setenv(name, value, 1);
    // The "=" ends the name, so "AB=" does not match "ABC=1".
    LauncherOnly().push_back(std::string(name) + "=");
}

std::vector<char*> ChildEnvironment() {
    std::vector<char*> variables;
    for (char** variable = environ; *variable; ++variable) {
        bool own = false;
        for (const std::string& prefix : LauncherOnly())
            own = own || std::strncmp(*variable, prefix.c_str(), prefix.size()) == 0;
        // The pointers are borrowed from environ, so the list must be used before the environment
        // changes again.
        if (!own)
            variables.push_back(*variable);
    }
    variables.push_back(nullptr);
    return variables;
}
