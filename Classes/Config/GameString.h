#pragma once
// The localized texts: game strings by number and error texts by the server's error code,
// loaded once at start-up from the two property-list tables of the localization folder.
namespace Dunmarrow {
namespace Game {

// Largest "Number" a string table may declare; a larger, negative or unreadable one is refused.
constexpr unsigned kMaxGameStrings = 65535;

void initializeGameString();
void initializeErrorString();

// The text of number n ("" for a number without text); above the table's last number, the
// text of number 1.
const char* GameString(unsigned n);
// The text of an error code; null for a code above 136 or one without text.
const char* ErrorTips(unsigned code);
// How many numbered strings the table holds (its "Number").
unsigned GameStringCount();

}  // namespace Game
}  // namespace Dunmarrow
