/*
 * Picks the interface language from --lang, else from the Language setting of the ini file that
 * --data-dir or the executable's path selects, else Japanese. The options are scanned by hand here
 * because this runs before the command line is parsed.
 */
#include "app/UiLanguageChoice.h"

#include <optional>

#include "app/ProgramPaths.h"
#include "common/IniSettingsStore.h"

namespace nimbrela {

namespace {

// The value of `--name VALUE` or `--name=VALUE`, the last one given.
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::string_view name) {
    std::optional<std::string> value;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A bare `--name` as the last argument has no value and is skipped. Each later occurrence
        // overwrites the earlier one, so the last wins.
        if (arg == name && i + 1 < args.size()) {
            value = args[++i];
        } else if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
            value = std::string(arg.substr(name.size() + 1));
        }
    }
    return value;
}

}  // namespace

UiLanguage chooseUiLanguage(const std::vector<std::string>& args, std::string_view executablePath) {
    if (const auto lang = optionValue(args, "--lang")) return uiLanguageFromCode(*lang).value_or(UiLanguage::Japanese);
    const ProgramPaths paths = resolveProgramPaths(executablePath, optionValue(args, "--data-dir").value_or(""));
    const IniSettingsStore store(paths.settingsFile());
    return uiLanguageFromCode(store.get(settings::kLanguage)).value_or(UiLanguage::Japanese);
}

}  // namespace nimbrela
