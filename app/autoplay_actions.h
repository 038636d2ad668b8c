#pragma once
// Autoplay script steps that press, drag and steer the game like a player.
class Autoplay;

// The steps that act on the game: clicks, touch-control axes, presses, drags and pointer strokes.
void AddGameActions(Autoplay& script);
