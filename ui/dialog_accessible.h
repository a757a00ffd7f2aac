// The game's own windows that a screen reader should take as dialogs: the ranking window.
#pragma once

namespace tavrel {

// Makes the ranking window read as a dialog; the program installs it once, before the window is made.
void InstallDialogAccessibility();

}  // namespace tavrel
