/*
 * Draws each frame of the ending from one number, the time set from outside. Draw finds the scene
 * for that time, runs the one-off entry effects of scenes newly reached, then paints the sky, the
 * heroine, the scene's own picture and the story text, in that order. Entry effects and scene code
 * share heroX, which the heroine's drawing reads. Init must have loaded the images and boards
 * before the first Draw, as the sprites are used without a null test.
 */
#include "screens/EndingDraw.h"

#include <algorithm>
#include <cmath>

#include "kernel/Canvas.h"
#include "kernel/Font.h"
#include "persistence/Save.h"
#include "presentation/AnimationSheet.h"
#include "presentation/Flash.h"
#include "screens/CharacterBoard.h"

namespace {
constexpr KitColor kWhite{255, 255, 255};
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// Boards scroll in table order, one place after the heroine's. Rows with an empty picture and a 0
// by 0 frame are text only. The table's length is tied to the roll's time: the 35 rows make the
// last board index 35, which stands at 540 + 4480 - 5061 = -41 when the roll ends at t = 13610. A
// further row would still be at y = 87 and vanish in mid-screen.
const std::vector<CEndingDraw::BoardSpec>& CEndingDraw::CastTable() {
    // Frame sizes are the cells of each sheet as the battle cuts it.
    static const std::vector<BoardSpec> table = {
        {"ノーマ", "data/Enemy/Zakest.png", 32, 32, "特筆すべき点無し"},
        {"ザロン", "data/Enemy/Zako.png", 32, 32, "竜の幼体。スカーフは母の形見"},
        {"エリフ", "data/Enemy/Flame.png", 32, 32, "炎の妖精。鬱陶しいほどの熱さ"},
        {"フェール", "data/Enemy/Leaf.png", 32, 32, "草の妖精。紅くなるととても綺麗"},
        {"レタ", "data/Enemy/Water.png", 32, 32, "水の妖精。自分に自信がない"},
        {"ジャクマ", "data/Enemy/jakuma.png", 32, 64, "胸に熱い野心を秘めている"},
        {"吸魔", "data/Enemy/kyuma.png", 48, 48, "いくら食べてもお腹が膨れない"},
        {"チャジィ", "data/Enemy/Chagy.png", 32, 32, "最近腰回りが痛む"},
        {"ラマック", "data/Enemy/Lamac.png", 32, 32, "ジャグリングがお上手"},
        {"ノマル", "data/Enemy/Nomal.png", 32, 64, "この国に伝わる故事を参考にしたらしい"},
        {"風忍", "data/Enemy/Kazenin.png", 96, 32, "マフラーが地面に付かないように針金を入れている"},
        {"エキラ", "data/Enemy/Ekiller.png", 64, 64, "属性を持つ者を病的なまでに憎んでいる"},
        {"テオル", "data/Enemy/teoru.png", 64, 64, "杖は拾った"},
        {"ソピノ", "data/Enemy/sophino.png", 64, 64, "体液の効能は頭痛・腹痛・吐き気"},
        {"カレギ", "data/Enemy/Karegi.png", 48, 64, "引退をほのめかす言動も"},
        {"炎魔", "data/Enemy/Enma.png", 64, 48, "どんな季節でも涼しい顔をしている"},
        {"ハラパン", "data/Enemy/Puncher.png", 48, 48, "ミドル級チャンピオン"},
        {"トルネ", "data/Enemy/Tornado.png", 48, 64, "時々自分が吹き飛ばされそうになる時も"},
        {"ピクシー", "data/Enemy/Pixie.png", 64, 72, "悪戯する理由はただ一緒に遊びたいから"},
        {"ネイビー", "data/Enemy/Nabee.png", 48, 64, "鬼軍曹と呼ばれるが、部下の事を一番に思っている"},
        {"カタブツ", "data/Enemy/ToughGuy.png", 64, 64, "頭が堅い"},
        {"フウマ", "data/Enemy/huuma.png", 64, 64, "魔法が使えなくなってアタフタする様子を見るのが好き"},
        {"ギタイマ", "data/Enemy/SuperDrain.png", 64, 64, "主体性が無い"},
        {"ホガミ", "data/Enemy/FireGod.png", 96, 128, "体温が高く、地獄の業火ですら生ぬるい"},
        {"バンシー", "data/Enemy/bansy.png", 64, 64, "泣いても誰も気にしない。だから余計に泣く"},
        {"ミズシノ", "data/Enemy/mizushino.png", 64, 96, "素性は一切不明"},
        {"フロアキーパー", "data/Enemy/FloorKeeper.png", 128, 96, "塔を守る魔物。苦労の多い下っ端"},
        {"スーパーキーパー", "data/Enemy/SuperKeeper.png", 128, 96, "塔を守る魔物。嫌味な上司"},
        {"Triumph", "data/Enemy/LastKeeper.png", 128, 96, "塔の主。刻み込まれた名前の意味は「勝利」"},
        {"素材元紹介", "", 0, 0, ""},
        // Where this build's art, music and sound effects come from.
        {"画像: 自作 (SVG を librsvg で描画)", "", 0, 0, "https://gitlab.gnome.org/GNOME/librsvg"},
        {"音楽: 自作 (FluidSynth と FluidR3_GM、NumPy のチップチューン)", "", 0, 0, "https://www.fluidsynth.org/"},
        {"効果音: 自作 (NumPy の合成音)", "", 0, 0, "https://numpy.org/"},
        {"And...", "", 0, 0, ""},
        {"このゲームを遊んでくれたプレイヤーの皆様へ", "", 0, 0, "Thank you for Playing!"},
    };
    return table;
}

CEndingDraw::CEndingDraw() = default;

CEndingDraw::~CEndingDraw() {
    delete endingSky;
    delete sky;
    delete logo;
    delete heroine;
}

void CEndingDraw::Init() {
    // A second run would leak the sprites and append every board again.
    if (endingSky) return;  // added once
    endingSky = new CSprite("data/image/EndingSky.png");
    sky = new CSprite("data/image/Sky1.png");
    logo = new CSprite("data/image/Logo.png");
    const bool usual = SaveRecord().Setting(kAppearance) != 0;
    heroine = new CAnimationSheet(usual ? "data/image/EndingPlayer.png" : "data/image/EndingPlayer_short.png", 96, 96);
    heroine->Add(0, 8, 6, "Flying");
    heroine->Set(heroine->Find("Flying"), true);
    endFont = DefaultFont();
    boards.push_back(std::make_unique<CCharacterBoard>("ruz", "魔法使いの少女。活発で表情豊かだが無口",
                                                       usual ? "data/image/player.png" : "data/image/player_short.png",
                                                       48, 72));
    for (const BoardSpec& b : CastTable())
        boards.push_back(std::make_unique<CCharacterBoard>(b.name, b.text, b.picture, b.frameW, b.frameH));
}

// The loop relies on the marks being in ascending order. Since the comparison is strict, t = 1330
// still gives scene 0 and 1331 gives 1330, whereas the final scene starts at exactly 14750. A time
// of 0 or less gives scene 0.
int CEndingDraw::SceneAt(int t) {
    if (t >= kFinalScene) return kFinalScene;
    int s = 0;
    for (int m : kSceneMarks)
        if (m < t) s = m;
    return s;
}

// The ending fades in by steps rather than smoothly; from t = 521 on the brightness stays full.
int CEndingDraw::BrightnessAt(int t) {
    if (t < 16) return 0;
    if (t < 201) return 64;
    if (t < 361) return 128;
    if (t < 521) return 192;
    return 255;
}

// Effects that must happen once per scene, not once per frame. Marks without a case need no
// preparation.
void CEndingDraw::EnterScene(int s) {
    switch (s) {
    case 1330: heroX = -64; break;
    case 2630:
        Canvas().AddDraw(new CFlash(kWhite), 10000, "Flash", true);
        ++flashes;
        heroX = 480;
        break;
    case 14090:
        Canvas().AddDraw(new CFlash(kWhite), 10000, "Flash", true);
        ++flashes;
        plainSky = true;
        break;
    default: break;
    }
}

// s is the number of frames per pixel of scroll: 12 for the slow drift, 0.1 for the flight, which
// is 10 pixels a frame. The counter wraps after one image width, so a 960-pixel image takes about
// 11520 frames or 96. Going from slow to fast, a count above the new limit starts again at 0.
void CEndingDraw::DrawSky(int brightness) {
    CSprite* image = plainSky ? sky : endingSky;
    const int w = image->texture->width, h = image->texture->height;
    const bool flight = scene >= 2630 && scene < 14091;
    const double s = flight ? 0.1 : 12.0;
    if (++skyCount > s * w) skyCount = 0;
    // Must come before the remainder and the divisions below, which would divide by zero on an
    // empty image.
    if (w <= 0 || h <= 0) return;
    kit().Screen().SetBright(brightness, brightness, brightness);
    const int dx = static_cast<int>(skyCount / s) % w;
    // The two extra columns cover the rounded-down division and the shift to the left: with w =
    // 640 there are 3 columns, reaching at least x = 1281 even at dx = 639.
    for (int c = 0; c < 960 / w + 2; ++c)
        for (int r = 0; r < 540 / h + 1; ++r) image->Draw(c * w - dx, r * h);
}

// She sways around (heroX, heroY) in a cycle of 180 frames. The two sines differ in phase, so the
// path is a slanted loop, not a straight line. With hoverCount 0 the sideways offset is 0.7071 *
// 48, cut to 33, or 254 in the wide scenes.
void CEndingDraw::DrawHeroine(int brightness) {
    if (++hoverCount > 179) hoverCount = 0;
    const bool wide = scene >= 2630 && scene < kFinalScene;
    const double a = wide ? 360 : 48, b = wide ? 128 : 32;
    const double h = hoverCount * 2 * kPi / 180;
    const int x = heroX + static_cast<int>(std::sin(h + kPi / 4) * a);
    const int y = heroY + static_cast<int>(std::sin(h + kPi / 6) * b);
    // Scenes 2630, 3280 and 13610 show her dimmed to 32, behind the logo and the roll.
    const int level = scene > 2629 && scene <= 13610 ? 32 : brightness;
    kit().Screen().SetBright(level, level, level);
    // The position is her centre; half of the 96-pixel cell is taken off.
    heroine->Step(x - 48, y - 48, false);
}

void CEndingDraw::DrawCentred(const std::string& text, int y) {
    if (endFont) endFont->DrawCentered(text, 960, y, kWhite);
}

// Runs after the heroine is drawn, so a heroX set here shows in the next frame.
void CEndingDraw::DrawScene() {
    const int t = time;
    const int logoX = (960 - logo->texture->width) / 2;
    switch (scene) {
    // At t = 2300, the scene's last frame, this gives 970 * 0.53333 - 64 = 453. She waits there
    // until the entry of 2630 puts her at 480 under the flash.
    case 1330: heroX = std::min(480, static_cast<int>((t - 1330) * 0.53333 - 64)); break;
    case 2630:
        logo->Draw(logoX, 48);
        if (t >= 2960) DrawCentred("- CAST -", 420);
        break;
    case 3280: {
        // The logo, the heading and the boards share this one offset, so they move up together at
        // about half a pixel a frame.
        const int roll = static_cast<int>((t - 3280) * 0.49);
        logo->Draw(logoX, 48 - roll);
        DrawCentred("- CAST -", 420 - roll);
        for (size_t i = 0; i < boards.size(); ++i) {
            const int y = 540 + 128 * static_cast<int>(i) - roll;
            if (y < -160 || y > 540) continue;  // off the screen
            boards[i]->DrawAt(static_cast<int>(i), y);
        }
        break;
    }
    // By t = 14090 this reaches -480, further out than her sway of 360, so she is off the screen
    // when the next scene brings her back in from the left.
    case 13610: heroX = 480 - (t - 13610) * 2; break;
    case 14090: heroX = (t - 14090) * 16; break;
    // The logo climbs 4 pixels a frame, from 536 at the first frame to 60 at the 120th, then rests
    // at 48.
    case 14400: logo->Draw(logoX, t - 14400 > 120 ? 48 : (135 - (t - 14400)) * 4); break;
    case kFinalScene: {
        logo->Draw(logoX, 48);
        const int size = endFont ? endFont->fontSize : 14;
        DrawCentred("THE END", (540 - size) / 2 + 60);
        break;
    }
    default: break;
    }
}

// Goes by time instead of scene, as the passages do not all change at scene marks. The ranges
// never overlap, and the last ends at 2629, before the logo appears.
void CEndingDraw::DrawStory() {
    const int t = time;
    auto pair = [&](const char* a, const char* b) {
        DrawCentred(a, 249);
        DrawCentred(b, 277);
    };
    if (t >= 180 && t <= 679)
        pair("頂上の部屋に入ると、冷たい空気が肌を覆った。", "中央にほこりを被った箱が置いてある。");
    else if (t >= 680 && t <= 1329)
        pair("箱の上には文字が書かれている一枚の紙が乗っていた。",
             "その文字はかすれていたが、なんとか読むことはできそうだ。");
    else if (t >= 1330 && t <= 1999)
        DrawCentred("----- この頂に辿り着いた者に　この道具を託す。", 263);
    else if (t >= 2000 && t <= 2299)
        DrawCentred("どうか、この道具を受け継ぐものが", 263);
    else if (t >= 2300 && t <= 2629)
        DrawCentred("心優しく、聡明な者であらんことを", 263);
}

void CEndingDraw::Draw() {
    const int s = SceneAt(time);
    // Time can jump when the music's clock moves ahead. From scene 1330 to t = 3300, the loop
    // enters 2300 and 2630 and the last call enters 3280, so neither the flash nor the new heroX
    // is lost. The initial -1 makes scene 0 count as new.
    if (s != scene) {
        // Every scene passed on the way runs its entry once, in order.
        for (int m : kSceneMarks)
            if (m > scene && m < s) EnterScene(m);
        scene = s;
        EnterScene(s);
    }
    const int brightness = BrightnessAt(time);
    DrawSky(brightness);
    DrawHeroine(brightness);
    // The brightness stays set until changed, so without this the logo and text would be as dark
    // as the heroine.
    kit().Screen().SetBright(255, 255, 255);
    DrawScene();
    DrawStory();
}
