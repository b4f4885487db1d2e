// Whether birds could live by the bird preferences at all: until preferences are set or loaded
// they are all zero, and birds added then neither breed nor search, so they die at once.
#pragma once

namespace ornavel {

class TPopulationParameters;

// No search ticks, and every strategy without young, age and range.
bool PreferencesAllZero(const TPopulationParameters& parameters);

// What the window says before adding birds on such preferences; it offers to load them.
inline constexpr const char* kZeroPreferencesQuestion =
    "Předvolby ptáků jsou zatím všechny nulové: přidaní ptáci by se nerozmnožili, nehledali by "
    "hnízdo a v první generaci by všichni uhynuli. Chcete nejdřív nahrát předvolby ze souboru "
    "(.mbpr)?";

}  // namespace ornavel
