/*
 * Supplies the animator parameter names and swaps a closed chest's icon for its opened look.
 */
#include "game/progress/chest.h"

const char* KeyAnimName(KeyAnim key) { return key == KeyAnim::OpenChest ? "OpenChest" : "Start"; }

void Chest::ShowOpen() {
    if (icon) icon->gameObject()->SetActive(false);
    if (objOpen) objOpen->SetActive(true);
}
