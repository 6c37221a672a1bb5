#pragma once

#include <optional>
#include <vector>

#include "editor/GamepadEditorComponentItem.h"
#include "model/GamepadCustomization.h"

namespace tavelo {

// What the rows of the Layers list are made from, read from a document and its labels without the work
// of making the rows: equal sources make equal rows. Where the controls stand is left out, so a move
// leaves the sources as they were.
struct GamepadComponentItemSources {
    // A button's face label as the document and the labels give it.
    struct FaceLabel {
        std::optional<QString> labelOverride;  // the document's, trimmed
        std::optional<QString> fallback;       // the recorded shortcut text
        friend bool operator==(const FaceLabel&, const FaceLabel&) = default;
    };
    struct BuiltIn {
        GameButton button = GameButton::up;
        FaceLabel face;
        bool isHidden = false;
        bool isLocationLocked = false;
        friend bool operator==(const BuiltIn&, const BuiltIn&) = default;
    };
    struct Custom {
        GamepadCustomButton control;  // as stored, without its centre
        FaceLabel slotFace;           // its slot's, shown when the control has no label of its own
        friend bool operator==(const Custom&, const Custom&) = default;
    };

    std::vector<BuiltIn> builtIns;  // none while every built-in control is hidden
    std::vector<Custom> customs;
    std::vector<GamepadControlIdentity> layerOrder;

    friend bool operator==(const GamepadComponentItemSources&, const GamepadComponentItemSources&) = default;
};

// `labels` gives a built-in button's recorded shortcut text, the fallback of its face label.
GamepadComponentItemSources componentItemSources(const GamepadCustomization& document,
                                                 const GamepadCustomization::LabelProvider& labels);

// The rows of the Layers list in layer order, the first drawn first: the ten built-in controls (hidden ones
// too) while any of them is visible, then the custom controls.
std::vector<GamepadEditorComponentItem> componentItems(const GamepadComponentItemSources& sources);
std::vector<GamepadEditorComponentItem> componentItems(const GamepadCustomization& document,
                                                       const GamepadCustomization::LabelProvider& labels);

// Whether the document has any row in the Layers list, without making the rows.
bool hasComponentItems(const GamepadCustomization& document);

}  // namespace tavelo
