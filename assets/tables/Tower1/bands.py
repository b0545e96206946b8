#!/usr/bin/python3
"""The main tower's tables, described band by band.

Writes the UTF-8 sources next to this file (enemy.csv, Normal.csv, Fire.csv,
Leaf.csv, Water.csv, Rare.csv: 100 lines each, one a floor, with each band's
intent as '#' comments); tables.py runs this first and then turns the sources
into the CP932 files under data/distribution/Tower1/.

To tune a table, edit a band: its floors, its comment and its weights
(a kind or magic listed with weight k is k times as likely as one of weight 1).
A band may give 'ramp': weights added per floor into the band, so a kind can
grow (or, negative, fade) across it; weights never drop below 0.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
FLOORS = 100

# Enemy kinds spawned near the player: the row of a floor is drawn when a
# spawn lands on that floor (6 to 8 floors ahead of her, or behind), so she
# meets a band's kinds about seven floors below its first floor.
ENEMY_BANDS = [
    dict(floors=(1, 5), intent="入口: ノーマとザロンだけ。歩く・殴るを覚える階。",
         weights=dict(Zakest=4, Zako=2)),
    dict(floors=(6, 12), intent="妖精の階: 三属性の妖精とノマルが出始める。属性の相性を知る。",
         weights=dict(Zakest=4, Zako=3, Nomal=0, FireFairy=1, LeafFairy=1, WaterFairy=5),
         ramp=dict(Zakest=-0.2, Nomal=0.1)),
    dict(floors=(13, 20), intent="飛び道具の階: 20階でカレギとネイビーが混ざり始める。離れていても撃たれる。",
         weights=dict(Zakest=3, Zako=3, Nomal=0, FireFairy=1, LeafFairy=1, WaterFairy=5,
                      Karegi=0, WaterArmy=0, Changer=1),
         ramp=dict(Nomal=0.1, Karegi=0.08, WaterArmy=0.08)),
    dict(floors=(21, 26), intent="小細工の階: ピクシー、ハラパン、ジャクマ、バンシー。状態と位置を崩される。",
         weights=dict(Zakest=5, Zako=5, Nomal=1, FireFairy=1, LeafFairy=1, WaterFairy=5, Karegi=0, WaterArmy=0,
                      Meteor=0, Drain=0, Changer=1, Pixie=0, Puncher=0, Weeker=1, LeafDrain=0),
         ramp=dict(Karegi=0.1, Meteor=0.1, Pixie=0.25, Puncher=0.25, WaterArmy=0.25, Drain=0.25, LeafDrain=0.25)),
    dict(floors=(27, 30), intent="フロアキーパー前: カタブツとハラパンが固まり、テオルが狙う。一段きつい。",
         weights=dict(Zakest=2, Zako=5, WaterFairy=6, Nomal=2, ToughGuy=1, Puncher=2, Meteor=1, WaterArmy=1,
                      Weeker=1, Pixie=1),
         ramp=dict(ToughGuy=0.1)),
    dict(floors=(31, 40), intent="毒と封印の階: ソピノ、フーマ、ラマック、トルネ、風忍。魔法に頼り切れない。",
         weights=dict(Nomal=1, FireFairy=1, LeafFairy=1, WaterFairy=2, Karegi=0, WaterArmy=0,
                      Meteor=0, Drain=1, Weeker=1, Pixie=1, PoisonSlime=1, SealEnemy=0, Trans=1,
                      Tornado=1, Shinobi=1),
         ramp=dict(Shinobi=0.2, Nomal=-0.1, Karegi=0.12, WaterArmy=0.2, Meteor=0.15, WaterFairy=-0.1,
                   PoisonSlime=0.25, SealEnemy=0.3, Trans=0.15, Tornado=0.15)),
    dict(floors=(41, 55), intent="狩人の階: エキラとマキラ。属性も魔法も持つほど痛い。",
         weights=dict(FireFairy=1, LeafFairy=1, WaterFairy=1, Karegi=1, WaterArmy=1, Meteor=2,
                      Drain=1, Weeker=1, Pixie=1, Puncher=1, PoisonSlime=2, SealEnemy=2, Trans=1,
                      Tornado=2, Shinobi=2, ElementKiller=2, MagicKiller=2, Changer=1, ToughGuy=1),
         ramp=dict(ElementKiller=0.1, MagicKiller=0.1, ToughGuy=0.1)),
    dict(floors=(56, 65), intent="乱戦の階: これまでの顔ぶれが濃く混ざる。風忍が増える。",
         weights=dict(Meteor=2, Drain=2, Weeker=1, Pixie=1, Puncher=2, PoisonSlime=2, SealEnemy=2,
                      Trans=1, Tornado=2, Shinobi=3, ElementKiller=2, MagicKiller=2, Changer=1,
                      ToughGuy=2, LeafDrain=2)),
    dict(floors=(66, 70), intent="スーパーキーパー前: カタブツ、風忍、エキラ、マキラが壁を作る。",
         weights=dict(ToughGuy=4, Shinobi=3, ElementKiller=3, MagicKiller=3, Tornado=2,
                      Puncher=2, Meteor=2, SealEnemy=2, LeafDrain=2)),
    dict(floors=(71, 85), intent="炎魔の階: 炎魔とミズシノが現れる。一撃が重い。",
         weights=dict(FireEvil=2, WaterShinobi=2, SuperDrain=2, Shinobi=2, ToughGuy=2,
                      ElementKiller=2, MagicKiller=2, Meteor=1, Tornado=1, SealEnemy=1,
                      PoisonSlime=1, LeafDrain=1, Puncher=1, Trans=1, FireGod=0),
         ramp=dict(FireEvil=0.1, WaterShinobi=0.1, FireGod=0.1)),
    dict(floors=(86, 95), intent="ホガミの階: ホガミ、炎魔、ギタイマ、ミズシノが主役。",
         weights=dict(FireGod=2, FireEvil=3, SuperDrain=3, WaterShinobi=3, Shinobi=2, ToughGuy=2,
                      ElementKiller=1, MagicKiller=1, LeafDrain=1, Tornado=1, SealEnemy=1),
         ramp=dict(FireGod=0.15)),
    dict(floors=(96, 100), intent="Triumph前: 最も危険な種族だけ。ここを越えれば頂上。",
         weights=dict(FireGod=4, FireEvil=4, SuperDrain=3, WaterShinobi=3, ToughGuy=2, Shinobi=2)),
]

# Learning: Normal.csv for enemies without element (27 in 100) and 10 in 100
# of the others; Fire/Leaf/Water.csv for the rest of the elemental defeats;
# Rare.csv for 3 in 100 defeats of enemies without element.
MAGIC_BANDS = {
    "Normal.csv": [
        dict(floors=(1, 12), intent="序盤: 基本の三魔法と、ブン殴り・増強・鋼の拳などの素直な無属性魔法。",
             weights=dict(Fire=3, Leaf=2, Water=5, Punch=2, LifeUp=12, PowerUp=8, Move=1, SetStone=1)),
        dict(floors=(13, 30), intent="搦め手の入門: 位置と属性をいじる魔法が加わる。",
             weights=dict(Fire=1, Leaf=1, Water=5, Punch=5, LifeUp=14, PowerUp=12, Move=1, SetStone=1,
                          PositionChange=1, Blow=1, ElementTrans=1)),
        dict(floors=(31, 70), intent="中盤: 魔封じ、属性解放、ライトニング。使い所を選ぶ強い魔法。",
             weights=dict(Water=2, Punch=2, LifeUp=2, Move=2, SetStone=2, PositionChange=1, Blow=2,
                          ElementTrans=1, ElementPurge=2, Sealed=2, Lightning=1, PowerUp=1)),
        dict(floors=(71, 100), intent="終盤: 強力な無属性魔法が厚くなる。",
             weights=dict(Punch=1, LifeUp=2, Move=2, SetStone=2, Blow=2, ElementPurge=2,
                          Sealed=2, Lightning=2, PowerUp=2, PositionChange=1)),
    ],
    "Fire.csv": [
        dict(floors=(1, 12), intent="火拳ばかり。まれに火の玉。",
             weights=dict(Fire=5, FireBall=1)),
        dict(floors=(13, 30), intent="火の玉が増え、業火が顔を出す。",
             weights=dict(Fire=4, FireBall=3, SuperFire=1),
             ramp=dict(SuperFire=0.1)),
        dict(floors=(31, 70), intent="業火と炎の壁が主力になる。",
             weights=dict(Fire=2, FireBall=3, SuperFire=3, FireWall=2)),
        dict(floors=(71, 100), intent="業火と炎の壁。ごくまれにプロミネンス。",
             weights=dict(FireBall=2, SuperFire=4, FireWall=3, HyperFire=1)),
    ],
    "Leaf.csv": [
        dict(floors=(1, 12), intent="落花ばかり。まれに葉散らし。",
             weights=dict(Leaf=5, LeafScatter=1)),
        dict(floors=(13, 30), intent="葉散らしと悪戯。乱れ花が顔を出す。",
             weights=dict(Leaf=3, LeafScatter=3, Trick=1, SuperLeaf=1),
             ramp=dict(SuperLeaf=0.1)),
        dict(floors=(31, 70), intent="乱れ花、雪月花、毒の花粉。",
             weights=dict(Leaf=1, LeafScatter=2, Trick=1, SuperLeaf=3, LeafSword=2, LeafPoison=2)),
        dict(floors=(71, 100), intent="雪月花と乱れ花。ごくまれに花鳥風月。",
             weights=dict(LeafScatter=1, SuperLeaf=3, LeafSword=3, LeafPoison=2, Trick=1, HyperLeaf=1)),
    ],
    "Water.csv": [
        dict(floors=(1, 12), intent="癒しの水が中心。撃ち水で少し攻められる。",
             weights=dict(Water=6, WaterGun=2)),
        dict(floors=(13, 30), intent="癒しの水が主で、撃ち水、おやすみグッナイ、スプリンクラーが加わる。",
             weights=dict(Water=8, WaterGun=3, Sleep=4, WaterSprinkler=1)),
        dict(floors=(31, 70), intent="女神の水で状態異常も治せるようになる。",
             weights=dict(Water=2, WaterGun=2, Sleep=2, WaterSprinkler=3, SuperWater=2)),
        dict(floors=(71, 100), intent="女神の水とスプリンクラー。ごくまれに神の聖水。",
             weights=dict(Water=1, WaterGun=1, Sleep=2, WaterSprinkler=3, SuperWater=4, HyperWater=1)),
    ],
    "Rare.csv": [
        dict(floors=(1, 30), intent="低層の当たり: 超増強と鋼の拳。",
             weights=dict(RareLifeUp=6, PowerUp=3, LifeUp=1, SuperWater=1)),
        dict(floors=(31, 70), intent="中層の当たり: 神の聖水、プロミネンス、花鳥風月も出る。",
             weights=dict(RareLifeUp=3, PowerUp=2, HyperWater=2, HyperFire=1, HyperLeaf=1, Lightning=1)),
        dict(floors=(71, 100), intent="上層の当たり: 奥義ばかり。",
             weights=dict(RareLifeUp=2, PowerUp=2, HyperWater=3, HyperFire=2, HyperLeaf=2)),
    ],
}


def row(band, floor):
    """The names of one floor: each name repeated by its weight (ramped, rounded)."""
    into = floor - band["floors"][0]
    names = []
    for name, weight in band["weights"].items():
        w = weight + band.get("ramp", {}).get(name, 0) * into
        names += [name] * max(0, int(w + 0.5))
    return names


def write(file_name, title, bands):
    covered = [f for b in bands for f in range(b["floors"][0], b["floors"][1] + 1)]
    assert covered == list(range(1, FLOORS + 1)), f"{file_name}: the bands must cover floors 1..{FLOORS} in order"
    out = [f"# {title}", "# 1行が1階 (1行目が1階)。'#' の行は変換で捨てられる。bands.py から生成: 直接編集しないこと。"]
    for band in bands:
        lo, hi = band["floors"]
        out.append(f"# {lo}-{hi}階: {band['intent']}")
        for floor in range(lo, hi + 1):
            names = row(band, floor)
            assert names, f"{file_name}: floor {floor} has no name"
            out.append(",".join(names))
    (HERE / file_name).write_text("\n".join(out) + "\n", encoding="utf-8")


write("enemy.csv", "緋陵の塔: 階ごとに湧く敵の種類", ENEMY_BANDS)
for name, bands in MAGIC_BANDS.items():
    write(name, f"緋陵の塔: 倒した敵から覚える魔法 ({name[:-4]})", bands)
