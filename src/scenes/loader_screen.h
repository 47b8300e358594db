#pragma once
// The loader scene's screen: the progress bar, and the message when the save cannot be read.
namespace scenes {

void BuildLoaderScreen();

}  // namespace scenes
