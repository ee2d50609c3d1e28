#pragma once

#include <functional>

// Runs the action once the condition holds, polling every few milliseconds
// from the event loop, so that a test can answer a window that a modal loop
// is showing.
void sobald(std::function<bool()> bedingung, std::function<void()> aktion);
