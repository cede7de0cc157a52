#include "race/OrvSliderUI.h"

#include "screens/stack/OrvGameExtension.h"

float OrvSliderUI::value() const {
    return slider ? slider->value() : 0;
}

void OrvSliderUI::value(float v) {
    if (slider) slider->SetValue(v);
    // The decorations follow the value asked for, even where the bar itself stops at its ends.
    for (const SlidOff& item : sliderOff)
        OrvGameExtension::SetActiveOp(item.go.get(), Threshold(item) < v);
    for (const SlidOff& item : sliderOn)
        OrvGameExtension::SetActiveOp(item.go.get(), v <= Threshold(item));
}

float OrvSliderUI::maxValue() const {
    return slider ? slider->maxValue() : 0;
}

void OrvSliderUI::maxValue(float v) {
    if (slider) slider->SetMaxValue(v);
}
