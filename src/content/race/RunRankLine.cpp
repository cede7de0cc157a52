/*
 * Adds a RunRankLine component to a result panel and gives it the empty gold label it writes to.
 */
#include "content/race/RunRankLine.h"

#include "content/home/HomeLook.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/kit/Labels.h"
#include "screens/kit/Palette.h"
#include "screens/records/StageRankTag.h"

namespace content {

// The component sits on the panel, not on the label, so hiding the label does not switch it off.
void MakeRunRankLine(engine::GameObject* panel, engine::Vec2 at, float width) {
    auto* line = panel->AddComponent<RunRankLine>();
    line->lblRank =
        FitOneLine(kit::MakeOutlinedLabel(panel, "lblRunRank", "", 24, {0.5f, 1}, at, {width, 28},
                                          engine::TextAnchor::MiddleCenter, kit::palette::kGold),
                   14);
}

}  // namespace content
