/*
 * Resets the program-wide flags; the reset for a new program includes a new hunt's.
 */
#include "wildlife/HuntBook.h"

#include "wildlife/Animal.h"

namespace game::wildlife {

void HuntBook::NewHunt() {
    isOver = false;
    Animal::Alert = false;
}

void HuntBook::NewProgram() {
    NewHunt();
    isGameOver = false;
}

}  // namespace game::wildlife
