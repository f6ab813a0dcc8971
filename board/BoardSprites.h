// The board's procedural art: the cell faces in their three looks, the stubs
// with their white overlays, the gold ring with its fill and shine, and the
// small pictures the board effects are made of. Registered once in the sprite
// catalog under the names the cell and effect templates use.
#pragma once

#include <string_view>

class BoardSprites {
public:
    // Idempotent; main thread.
    static void Register();

    static constexpr std::string_view FaceNormal = "Sprit_bg_normal";
    static constexpr std::string_view FaceSilver = "Sprit_bg_silver";
    static constexpr std::string_view FaceGold = "Sprit_bg_gold";
    static constexpr std::string_view Stub = "board_stub";
    static constexpr std::string_view StubWhite = "board_stub_white";
    static constexpr std::string_view HintFrame = "board_hint_frame";
    static constexpr std::string_view RingOutside = "board_ring_outside";
    static constexpr std::string_view RingInside = "board_ring_inside";
    static constexpr std::string_view RingShine = "board_ring_shine";
    static constexpr std::string_view Spark = "board_spark";
    static constexpr std::string_view Puff = "board_puff";
    static constexpr std::string_view Star = "board_star";
    static constexpr std::string_view Shard = "board_shard";
    static constexpr std::string_view Pulse = "board_pulse";
    static constexpr std::string_view Burst = "board_burst";
    static constexpr std::string_view Flower = "board_flower";
    static constexpr std::string_view FlowerPetal = "board_flower_petal";

    // Natural size of a face: a pointy-top hexagon 75 units across its flats,
    // so neighbours in all three directions keep the 5-unit gap.
    static constexpr float FaceWidth = 75.0f;
    static constexpr float FaceHeight = 86.6f;
    // A stub bridges the gap between two faces.
    static constexpr float StubLength = 14.0f;
    static constexpr float StubThickness = 10.0f;
    static constexpr float RingSize = 70.0f;
};
