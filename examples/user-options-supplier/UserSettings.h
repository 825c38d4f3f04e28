#pragma once

#include <map>
#include <string>
#include <string_view>

namespace samples {

// The user's own option values: provider name -> option name -> value, in UTF-8. Only providers
// with at least one value are in it.
using UserSettings = std::map<std::string, std::map<std::string, std::string>>;

// The settings file to read: $CONDUIT_OPTIONS_FILE when it is set (set and empty: none), else
// conduit/options.json in the user's config folder: $XDG_CONFIG_HOME (when absolute) or
// ~/.config, and %APPDATA% on Windows. Empty when there is none to read.
std::string SettingsFilePath();

// Reads a settings file's text, shaped {"csv": {"delimiter": ";", "header": "no"}}, into
// `settings`. A string is the value as it is, a number the value as JSON writes it, a boolean
// "true" or "false". Answers what is wrong, naming `file`; empty when nothing is.
std::string ReadSettingsFile(std::string_view json, const std::string& file,
                             UserSettings& settings);

// Lays values given on the command line over `settings`: `lines` holds one
// "provider.name=value" a line (the provider's name ends at the first ".", the option's name at
// the first "="), as the host application puts them into $CONDUIT_OPTIONS. Blank lines are
// skipped. Answers what is wrong; empty when nothing is.
std::string LayCommandLineOver(std::string_view lines, UserSettings& settings);

// The user's settings as they are now: the settings file's, with $CONDUIT_OPTIONS laid over them.
// `problem` tells what could not be read; it stays empty when all could. A settings file that is
// not there is no problem, unless $CONDUIT_OPTIONS_FILE names it.
UserSettings LoadUserSettings(std::string& problem);

}  // namespace samples
