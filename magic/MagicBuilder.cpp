/*
 * Owns the distribution tables and teaches the player a magic from them. Learn rolls for a table,
 * picks a name by the player's floor, creates the magic and hands it to the pool; only after the
 * pool accepts it come the sound, effect and message.
 */
#include "magic/MagicBuilder.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "kernel/TaskList.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "platform/Kit.h"
#include "presentation/Effect_GetMagic.h"
#include "ui/MessageWindow.h"

// The order must match the Table indices and the element codes, since Learn uses an element
// directly as an index.
const char* const CMagicBuilder::kFiles[5] = {"Normal.csv", "Fire.csv", "Leaf.csv", "Water.csv", "Rare.csv"};

CMagicBuilder::CMagicBuilder(int rows, const std::string& folder) {
    // The names are joined as they are, so a folder must bring its own trailing separator.
    for (size_t i = 0; i < tables.size(); ++i) tables[i] = new CDistribution(rows, folder + kFiles[i]);
}

CMagicBuilder::~CMagicBuilder() {
    for (CDistribution*& table : tables) {
        delete table;
        table = nullptr;
    }
}

void CMagicBuilder::Learn(int element, int x, int y) {
    CTaskList& tasks = MainTaskList();
    auto* player = tasks.Get<CStatus>("playerstatus");
    auto* pool = tasks.Get<CMagicPool>("playermagic");
    if (!player || !pool) return;

    int r = kit().Random().Rand(99) + 1;
    int t;
    // For a neutral enemy, rolls 1 to 3 give the rare table, 4 to 30 the normal one, and higher
    // rolls nothing.
    if (element == kNoElement) {
        if (r <= 3)
            t = kRareTable;
        else if (r <= 30)
            t = kNormalTable;
        else
            return;
    } else {
        // An enemy with an element has no losing roll here: up to 10 takes the normal table, above
        // that its own.
        t = r <= 10 ? kNormalTable : element;
    }
    if (t < 0 || t >= static_cast<int>(tables.size()) || !tables[static_cast<size_t>(t)]) return;

    std::string name = tables[static_cast<size_t>(t)]->Pick(player->floor);
    if (name.empty()) return;  // an empty line teaches nothing
    CMagic* magic = CreateMagic(name, player);
    if (!magic) return;
    // Copied before Add, which deletes the magic when the pool is full.
    std::string learned = magic->displayName;
    if (!pool->Add(magic, name)) return;  // a full pool drops it without a word

    SoundEffect().Request("GetMagic");
    // Shown whatever the magic-effects setting says.
    Canvas().AddDraw(new CEffect_GetMagic(t, x, y, player->screenX, player->screenY), 3000, "effect", true);
    MessageWindow().AddMessage("「" + learned + "」を覚えた。", true);
}
