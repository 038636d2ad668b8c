#pragma once
class Autoplay;

// The steps that act on the game: clicks, touch-control axes, presses and drags.
void AddGameActions(Autoplay& script);
