#pragma once
// cadcam::hbToolCaster::hbCastingToGenericToolChecker: a tool visitor that accepts only a
// generic tool (hbGenericTool); every other kind, abstract classes included, raises
// misc::hbException "cadcam::hbToolCaster::hbCastingToGenericToolChecker::Default:
// hbCastingToGenericToolChecker: Illegal casting". Visiting a tool with it before a cast to
// hbGenericTool makes the cast safe.
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam::hbToolCaster {

class hbCastingToGenericToolChecker : public hbToolVisitor {
public:
    using hbToolVisitor::Visit;
    void Visit(const hbGenericTool& tool) override;
    void Default() override;
};

} // namespace cadcam::hbToolCaster
