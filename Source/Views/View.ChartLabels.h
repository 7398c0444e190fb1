#pragma once

#include <QRectF>
#include <QString>
#include <cstddef>
#include <vector>

// Where chart labels go: enough of them to read the chart, never one on top of another.

// A label a chart may draw: the item it belongs to and its box (in the chart's drawing coordinates).
struct TChartLabel {
    std::size_t index = 0;
    QRectF box;
    QString text;
};

// The labels that fit, taken in the order given (the most wanted first): each one inside aArea and at
// least aGap away from every label already taken; the others are left out whole, never cut short.
std::vector<TChartLabel> fittingLabels(const std::vector<TChartLabel>& aCandidates, const QRectF& aArea,
                                       double aGap);

// Every how-many-th of aCount evenly spaced slots of aSlotWidth carries a label aLabelWidth wide (with
// aGap between labels): 1 when every label fits.
std::size_t labelStride(std::size_t aCount, double aSlotWidth, double aLabelWidth, double aGap);

// A round distance between value ticks (1, 2, 2.5 or 5 times a power of ten, at least 1) that splits
// 0..aTop into at most aMaxIntervals steps.
double roundTickStep(double aTop, int aMaxIntervals);
