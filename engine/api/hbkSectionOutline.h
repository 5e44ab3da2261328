#pragma once
// The outlines of the stock cut by a section plane (hbMotraxCalvex::GetPolyLineTree): a tree
// of closed 3D polylines (float, millimetres). A tree is a list of groups, a group a list of
// nodes, a node a polyline with the nodes nested in it. Depth alternates: a group's nodes are
// outer contours (depth 0), their children inner contours (depth 1), and so on.
#include <vector>

#include "geometry/spatial/hb3dPolyLine.h"

struct hbkPolyLineTreeNode {
    cadcam::hb3dPolyLine<float> polyLine;
    std::vector<hbkPolyLineTreeNode> children;
};

using hbkPolyLineGroup = std::vector<hbkPolyLineTreeNode>;
using hbkPolyLineTree = std::vector<hbkPolyLineGroup>;
