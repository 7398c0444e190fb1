/*
 * Geometry for chart labels: a greedy first-come filter over candidate boxes, a stride for labels
 * on evenly spaced slots, and a rounded whole-number tick step.
 */
#include "Source/Views/View.ChartLabels.h"

#include <algorithm>
#include <array>
#include <cmath>

std::vector<TChartLabel> fittingLabels(const std::vector<TChartLabel>& aCandidates, const QRectF& aArea,
                                       double aGap) {
    std::vector<TChartLabel> taken;
    for (const TChartLabel& label : aCandidates) {
        if (!aArea.contains(label.box)) continue;
        // Widening only the candidate by aGap on every side is enough to keep that gap between it
        // and each box already taken.
        const QRectF spaced = label.box.adjusted(-aGap, -aGap, aGap, aGap);
        bool free = true;
        for (const TChartLabel& other : taken)
            if (spaced.intersects(other.box)) {
                free = false;
                break;
            }
        if (free) taken.push_back(label);
    }
    return taken;
}

std::size_t labelStride(std::size_t aCount, double aSlotWidth, double aLabelWidth, double aGap) {
    if (aCount == 0 || aSlotWidth <= 0) return 1;
    // Example: label 30 wide, gap 10, slots 15 wide gives ceil(40/15) = 3, so every third slot is
    // labelled; the stride never exceeds aCount.
    const double stride = std::ceil((aLabelWidth + aGap) / aSlotWidth);
    return stride < 1 ? 1 : static_cast<std::size_t>(std::min(stride, static_cast<double>(aCount)));
}

double roundTickStep(double aTop, int aMaxIntervals) {
    if (aTop <= 0 || aMaxIntervals < 1) return 1;
    const double raw = aTop / aMaxIntervals;
    // Example: aTop 37 with 5 intervals gives raw 7.4 and power 1; 1, 2, 2.5 and 5 fall below 7.4,
    // so 10 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    static constexpr std::array<double, 5> kSteps = {1, 2, 2.5, 5, 10};
    for (double m : kSteps) {
        const double step = m * power;
        // Whole-number ticks only: the axis shows whole words.
        if (step >= raw && step >= 1 && step == std::floor(step)) return step;
    }
    // Reached when no candidate is a whole number of at least 1, e.g. raw 0.03 (power 0.01,
    // largest candidate 0.1): the step becomes 1.
    return std::max(1.0, 10 * power);
}
