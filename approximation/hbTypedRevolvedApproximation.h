#pragma once
// cadcam::hbTypedRevolvedApproximation<Tool>: what every approximation kind of a typed revolved
// tool (and of the generic revolved tool) adds to the base, in this order: its typed tool (the
// same object as the base's tool, referred to, never owned), its cutting-part contour and its
// non-cutting-part contour (both empty until the kind builds them). The kind's own constructor
// runs its Build and then (typed kinds) CheckBuiltProfile: the kind's Build override does not
// exist yet while this class is built.
#include "approximation/hbRevolvedToolApproximation.h"

namespace cadcam {

template <class Tool>
class hbTypedRevolvedApproximation : public hbRevolvedToolApproximation<double> {
public:
    const hb2dContour<double>& GetCuttingPartContour() const override { return cuttingPartContour; }
    const hb2dContour<double>& GetNonCuttingPartContour() const override { return nonCuttingPartContour; }
    const Tool& GetTool() const override { return typedTool; }

    // The kind parameters the tool class gives (GetKindParameter1 to GetKindParameter7, those
    // it has), in order.
    std::wstring KindParameterText() const override {
        std::wstring text;
        const auto add = [&](auto value) {
            text += (text.empty() ? L"" : L", ") + NumberText(static_cast<double>(value));
        };
        if constexpr (requires(const Tool& t) { t.GetKindParameter1(); }) add(typedTool.GetKindParameter1());
        if constexpr (requires(const Tool& t) { t.GetKindParameter2(); }) add(typedTool.GetKindParameter2());
        if constexpr (requires(const Tool& t) { t.GetKindParameter3(); }) add(typedTool.GetKindParameter3());
        if constexpr (requires(const Tool& t) { t.GetKindParameter4(); }) add(typedTool.GetKindParameter4());
        if constexpr (requires(const Tool& t) { t.GetKindParameter5(); }) add(typedTool.GetKindParameter5());
        if constexpr (requires(const Tool& t) { t.GetKindParameter6(); }) add(typedTool.GetKindParameter6());
        if constexpr (requires(const Tool& t) { t.GetKindParameter7(); }) add(typedTool.GetKindParameter7());
        return text;
    }

protected:
    hbTypedRevolvedApproximation(const Tool& tool, const double& tolerance, const double& profileTolerance)
        : hbRevolvedToolApproximation<double>(tool, tolerance, profileTolerance), typedTool(tool) {}

    const Tool& typedTool;
    hb2dContour<double> cuttingPartContour;
    hb2dContour<double> nonCuttingPartContour;
};

} // namespace cadcam
