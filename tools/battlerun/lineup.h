#pragma once
// The lineup file: the player's role and deck, and for the arena the opponent's.
//
//   role level L gender G
//   hero POS ID LEVEL [skills S0 S1 S2 S3] [evo N]      POS 0-10 deck, 11-17 bench
//   opponent level L gender G id ROLEID
//   enemy ORDER ID LEVEL [skills S0 S1 S2 S3] [evo N]   ORDER 1-11 slots, 12-17 bench
//
// '#' starts a comment; blank lines are skipped.
#include <cstdint>
#include <string>
#include <vector>

namespace battlerun {

struct LineupHero {
    int place = 0;  // deck position (hero) or order (enemy)
    int id = 0;
    int level = 1;
    bool hasSkills = false;
    int skills[4] = {1, 1, 1, 1};
    int evo = 0;
    int line = 0;
};

struct Lineup {
    int roleLevel = 1;
    int roleGender = 0;
    std::vector<LineupHero> heroes;  // in file order
    bool hasOpponent = false;
    int opponentLevel = 1;
    int opponentGender = 0;
    uint64_t opponentId = 0;
    std::vector<LineupHero> enemies;  // sorted by order
};

struct LineupParse {
    bool ok = false;
    Lineup lineup;
    std::string error;  // "LINE: what"
};

LineupParse parseLineup(const std::string& text);

}  // namespace battlerun
