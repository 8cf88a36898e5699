#pragma once
// Small pieces shared by the loading panels, the ad-break overlay and the audio manager.
#include <string>

#include "engine/core/ref.h"

namespace gw {

class Text;
class Slider;
class Image;

// Shows a count as "<n>%" on the text and as the slider's value; either may be absent.
void showCount(const Ref<Text>& text, const Ref<Slider>& bar, int n);

// "_GamePlayMode" + the stored "modeIs"; empty (logged) when that is not a mode number 1..5.
std::string gamePlaySceneName();
// The same without the log line, for per-frame checks.
std::string gamePlaySceneNameQuiet();

// A bar that fills over `duration` seconds: advances `elapsedTime` by dt, sets `bar` to the
// whole percent reached (100 once the time is up) and shows it on the text and image.
void advanceTimedBar(float& elapsedTime, float duration, float dt, int& bar, const Ref<Text>& text,
                     const Ref<Image>& filler);

}  // namespace gw
