// CEndingDraw: the ending's picture: the sky, the flying heroine, the story
// lines, the logo, the cast roll and "THE END", all following the time its
// CEnding copies in every frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kernel/GameObject.h"
#include "kernel/Texture.h"

class CAnimationSheet;
class CCharacterBoard;
class CFont;

class CEndingDraw : public CDraw {
public:
    static constexpr int kSceneMarks[] = {0, 1330, 2300, 2630, 3280, 13610, 14090, 14400};
    static constexpr int kFinalScene = 14750;

    struct BoardSpec {
        const char* name;
        const char* picture;  // "" for none
        int frameW, frameH;
        const char* text;
    };
    // The cast roll after the heroine's board, in order.
    static const std::vector<BoardSpec>& CastTable();

    CEndingDraw();
    ~CEndingDraw() override;
    CEndingDraw(const CEndingDraw&) = delete;
    CEndingDraw& operator=(const CEndingDraw&) = delete;

    void Init() override;
    void Draw() override;

    // The scene of a time: the largest mark strictly below it, or the final scene.
    static int SceneAt(int t);
    // The drawing brightness of a time, 0..255.
    static int BrightnessAt(int t);

    int time = 0;
    CSprite* endingSky = nullptr;
    CSprite* sky = nullptr;
    CSprite* logo = nullptr;
    CAnimationSheet* heroine = nullptr;
    int heroX = -200, heroY = 270;
    int hoverCount = 0;
    int skyCount = 0;
    int scene = -1;            // the last scene entered
    int flashes = 0;           // white flashes added so far
    bool plainSky = false;     // the ordinary sky has replaced the ending sky
    CFont* endFont = nullptr;  // "defaultfont", not owned
    std::vector<std::unique_ptr<CCharacterBoard>> boards;

private:
    void EnterScene(int s);
    void DrawSky(int brightness);
    void DrawHeroine(int brightness);
    void DrawScene();
    void DrawStory();
    void DrawCentred(const std::string& text, int y);
};
