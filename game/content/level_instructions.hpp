#pragma once
// The text each career and survival level shows on its start panel, authored in
// assets/levels/level_instructions.json as {"levels": [...]}: entry n - 1 is level number n's
// (career 1 to 20, then survival 1 to 20 as levels 21 to 40).
#include <string>
#include <vector>

// The texts; an entry that is not a string is logged (file and entry) and left empty, and a
// missing or damaged file gives none, with an error.
std::vector<std::string> load_level_instructions();

// The same texts as a first-person level shows them: each career level's title is led by
// "FIRST PERSON n: " ("FOUNTAIN SQUARE" reads "FIRST PERSON 3: FOUNTAIN SQUARE").
std::vector<std::string> first_person_titles(std::vector<std::string> texts);
