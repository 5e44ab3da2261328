#pragma once
// The interface's operations that the recording layer (hbkCalvexRecorder.h) records and replays
// alike: X(return type, name, (parameters), (arguments)) for each.
//
// Their inputs (parameters by value or by const reference) are written in their byte form
// (hbkCalvexValueCodec.h); outputs (non-const references) are not written, and a replay hands
// the operation fresh values to fill. Every other operation of the interface is written out by
// hand in hbkCalvexRecorder.cpp: those with pointers, callbacks or references returned, those
// whose record holds the engine's state after the call, and the recording's own.
#define HBK_RECORDED_CALLS(X)                                                                                         \
    X(void, OnDocumentOpened, (), ())                                                                                 \
    X(void, ResetSimulation, (), ())                                                                                  \
    X(void, SetPrecision, (float precision), (precision))                                                             \
    X(float, GetPrecision, (), ())                                                                                    \
    X(void, SetDataModel, (int32_t dataModel), (dataModel))                                                           \
    X(int32_t, GetDataModel, (), ())                                                                                  \
    X(void, SetWorkpieceColor, (float red, float green, float blue, float alpha), (red, green, blue, alpha))           \
    X(void, GetWorkpieceColor, (float& red, float& green, float& blue, float& alpha), (red, green, blue, alpha))      \
    X(void, SetBoxStock,                                                                                              \
      (const hbkPoint3f& min, const hbkPoint3f& max, const hbkPoint3f& additiveCorner1,                               \
       const hbkPoint3f& additiveCorner2),                                                                            \
      (min, max, additiveCorner1, additiveCorner2))                                                                   \
    X(void, SetCylinderStock,                                                                                         \
      (float size1, float size2, const hbkPoint3f& basePoint, const hbkPoint3f& axis,                                 \
       const hbkPoint3f& additiveCorner1, const hbkPoint3f& additiveCorner2),                                         \
      (size1, size2, basePoint, axis, additiveCorner1, additiveCorner2))                                              \
    X(void, SetContourStock,                                                                                          \
      (const cadcam::hb2dContour<float>& profile, int32_t axisIndex, const hbkPoint3f& additiveCorner1,               \
       const hbkPoint3f& additiveCorner2),                                                                            \
      (profile, axisIndex, additiveCorner1, additiveCorner2))                                                         \
    X(void, SetMeshStock,                                                                                             \
      (const hbkMeshPointer& mesh, float noValue, const hbkPoint3f& additiveCorner1,                                  \
       const hbkPoint3f& additiveCorner2),                                                                            \
      (mesh, noValue, additiveCorner1, additiveCorner2))                                                              \
    X(void, CombineWithMesh, (const hbkMeshPointer& mesh, int32_t mode), (mesh, mode))                                \
    X(void, SubtractMesh, (const hbkMeshPointer& mesh, int32_t mode), (mesh, mode))                                   \
    X(bool, HasWorkpiece, (), ())                                                                                     \
    X(void, GetStockBoundingBox, (hbkPoint3f& min, hbkPoint3f& max), (min, max))                                      \
    X(void, GetBoundingBox, (const hbkPoint3f& lower, const hbkPoint3f& upper), (lower, upper))                       \
    X(void, InvalidateWorkpiece, (), ())                                                                              \
    X(bool, CanSimulate, (), ())                                                                                      \
    X(void, SetTargetMesh, (const hbkMeshPointer& mesh, bool tryPullDownOpenBorders), (mesh, tryPullDownOpenBorders)) \
    X(void, SetTargetMeshes,                                                                                          \
      (const std::vector<CalvexUtil::hbNCTargetRecord>& targets, bool tryPullDownOpenBorders),                        \
      (targets, tryPullDownOpenBorders))                                                                              \
    X(int32_t, HasTarget, (), ())                                                                                     \
    X(bool, GetTargetPart, (hbkMeshPointer& part, int32_t index), (part, index))                                      \
    X(void, SetTargetOffset, (float offset), (offset))                                                                \
    X(float, GetTargetOffset, (), ())                                                                                 \
    X(void, SetGougeThreshold, (float threshold, int32_t targetId), (threshold, targetId))                            \
    X(void, SetExcessThreshold, (float threshold, int32_t targetId), (threshold, targetId))                           \
    X(float, GetGougeThreshold, (int32_t targetId), (targetId))                                                       \
    X(float, GetExcessThreshold, (int32_t targetId), (targetId))                                                      \
    X(void, GetDeviationRange, (int32_t kind, float& min, float& max), (kind, min, max))                              \
    X(void, SetGougeLabelColors, (const hbkColorRGBA& text, const hbkColorRGBA& background), (text, background))      \
    X(void, SetExcessLabelColors, (const hbkColorRGBA& text, const hbkColorRGBA& background), (text, background))     \
    X(void, SetLabelLayout, (const hbkLabelLayout& layout), (layout))                                                 \
    X(void, SetLabelTexts, (const hbkLabelTexts& texts), (texts))                                                     \
    X(void, SetShowColorEdges, (const EdgeDisplayRecord& edges), (edges))                                             \
    X(void, GetEdgeParameters, (EdgeDisplayRecord& edges), (edges))                                                   \
    X(void, SetTextureDefinition, (const hbkTextureDefinition& texture), (texture))                                   \
    X(std::vector<hbkDeviationRecord>, GetGougeRecords, (), ())                                                       \
    X(std::vector<hbkDeviationRecord>, GetExcessRecords, (), ())                                                      \
    X(bool, GetPickedPointInfo, (const hbkPoint3f& picked, hbkPickedPointInfo& info, float distanceLimit),            \
      (picked, info, distanceLimit))                                                                                  \
    X(void, SetToolPartColors,                                                                                        \
      (const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor, const hbkColorRGB& holder,       \
       float alpha),                                                                                                  \
      (flute, shaft, arbor, holder, alpha))                                                                           \
    X(void, GetAddMaterial, (ToolBehaviourRecord & record, int32_t tool), (record, tool))                             \
    X(void, AddMaterial, (const ToolBehaviourRecord& record, int32_t tool), (record, tool))                           \
    X(void, SetRapidMove, (bool rapid), (rapid))                                                                      \
    X(void, SetToleranceA, (float tolerance), (tolerance))                                                            \
    X(void, SetToleranceB, (float tolerance), (tolerance))                                                            \
    X(void, SetToleranceC, (float tolerance), (tolerance))                                                            \
    X(void, SetToleranceD, (float tolerance), (tolerance))                                                            \
    X(void, SetToleranceE, (float tolerance), (tolerance))                                                            \
    X(void, SetToleranceF, (float tolerance), (tolerance))                                                            \
    X(float, GetToleranceA, (), ())                                                                                   \
    X(float, GetToleranceB, (), ())                                                                                   \
    X(float, GetToleranceC, (), ())                                                                                   \
    X(float, GetToleranceD, (), ())                                                                                   \
    X(float, GetToleranceE, (), ())                                                                                   \
    X(float, GetToleranceF, (), ())                                                                                   \
    X(void, SetTurningSpindleMode, (int32_t mode), (mode))                                                            \
    X(int32_t, GetTurningSpindleMode, (), ())                                                                         \
    X(void, SetTurningRotaryAxis, (int32_t axis), (axis))                                                             \
    X(void, SetWirePlanes, (const hbkPoint3f& normal, float position1, float position2),                              \
      (normal, position1, position2))                                                                                 \
    X(void, SetCutParameter, (float tolerance), (tolerance))                                                          \
    X(void, SetMoveFlag, (int32_t flag), (flag))                                                                      \
    X(void, SetMoveNumber, (float moveNumber), (moveNumber))                                                          \
    X(void, SimulateLinearMove, (const hbkMovePose& start, const hbkMovePose& end), (start, end))                     \
    X(void, SimulateArcMove,                                                                                          \
      (const hbkMovePose& start, const hbkMovePose& end, const hbkPoint3f& centre, const hbkPoint3f& axis),           \
      (start, end, centre, axis))                                                                                     \
    X(void, SimulateArcSweepMove,                                                                                     \
      (const hbkMovePose& start, float sweep, const hbkPoint3f& centre, const hbkPoint3f& axis, float heightChange,   \
       float radiusChange),                                                                                           \
      (start, sweep, centre, axis, heightChange, radiusChange))                                                       \
    X(void, SimulateThreadMove,                                                                                       \
      (const hbkMovePose& start, const hbkMovePose& end, float pitch, float offset, bool withoutSpindleAngles),       \
      (start, end, pitch, offset, withoutSpindleAngles))                                                              \
    X(void, Simulate5AxisMove, (const hbkMovePose& start, const hbkMovePose& end), (start, end))                      \
    X(int32_t, AddMovingCollisionMesh, (const hbkMeshPointer& mesh, float safetyDistance, const hbkMovePose& pose),   \
      (mesh, safetyDistance, pose))                                                                                   \
    X(void, MoveCollisionMesh, (int32_t handle, const hbkMovePose& end), (handle, end))                               \
    X(void, FlushMoves, (), ())                                                                                       \
    X(void, SetToolOrientation, (const std::vector<hbkMovePose>& poses), (poses))                                     \
    X(void, StopSimulation, (), ())                                                                                   \
    X(void, FinishSimulation, (), ())                                                                                 \
    X(void, GetCrashRecords, (std::vector<hbkCrashRecord> & records), (records))                                      \
    X(void, SetChunkCollisionCheck, (bool check), (check))                                                            \
    X(void, GetChunkCollisions, (std::vector<hbkChunkCollisionRecord> & records), (records))                          \
    X(void, SetEngagementOutputPrecision, (float precision, float second, float third), (precision, second, third))   \
    X(void, GetCutInfo, (float& volume, hbkEngagementSlices& hSlices, hbkEngagementSlices& rSlices),                  \
      (volume, hSlices, rSlices))                                                                                     \
    X(float, GetCutDepth, (), ())                                                                                     \
    X(float, GetEngagementSliceWidth, (), ())                                                                         \
    X(void, GetActiveTool, (hbkToolPointer & tool), (tool))                                                           \
    X(hbkMovePose, GetActiveToolPose, (), ())                                                                         \
    X(bool, CanSetStock, (const hbkPoint3f& first, const hbkPoint3f& second), (first, second))                        \
    X(void, SimulateMotion, (const hbkMotionTable& motion, const hbkMotionOptions& options, hbkMotionResult& result), \
      (motion, options, result))                                                                                      \
    X(void, SetVSync, (bool on), (on))                                                                                \
    X(void, GetVSyncFailed, (bool& failed), (failed))                                                                 \
    X(void, SetDrawMode, (int32_t mode), (mode))                                                                      \
    X(int32_t, GetDrawMode, (), ())                                                                                   \
    X(void, SetShowTool, (bool show), (show))                                                                         \
    X(void, SetTargetVisible, (bool visible, int32_t targetId), (visible, targetId))                                  \
    X(void, SetDrawFlag, (bool drawStock), (drawStock))                                                               \
    X(void, SetReflectionPass, (bool normalPass), (normalPass))                                                       \
    X(void, SetLabelSwitchA, (bool on), (on))                                                                         \
    X(void, SetLabelSwitchB, (bool on), (on))                                                                         \
    X(void, GetPrimarySectionPlane, (hbkPoint3f & normal, float& shift, bool& enabled), (normal, shift, enabled))     \
    X(void, GetSecondarySectionPlane, (hbkPoint3f & normal, float& shift, bool& enabled), (normal, shift, enabled))   \
    X(void, SetPrimarySectionPlane, (const hbkPoint3f& normal, float shift, bool enabled), (normal, shift, enabled))  \
    X(void, SetSecondarySectionPlane, (const hbkPoint3f& normal, float shift, bool enabled),                          \
      (normal, shift, enabled))                                                                                       \
    X(void, GetSectionRecord, (float& red, float& green, float& blue, float& alpha, bool& fill, bool& halfspaces),    \
      (red, green, blue, alpha, fill, halfspaces))                                                                    \
    X(void, SetSectionRecord, (float red, float green, float blue, float alpha, bool fill, bool halfspaces),          \
      (red, green, blue, alpha, fill, halfspaces))                                                                    \
    X(misc::hbAutoPointer<hbkPolyLineTree>, GetPolyLineTree, (const hbkPoint3f& normal, const std::vector<float>& shifts), \
      (normal, shifts))                                                                                               \
    X(void, GetPolyLineTreeNode,                                                                                      \
      (const hbkPoint3f& normal, float shift, const hbkPolyLineGroup& group, hbkPoint3f& a, float& t),                \
      (normal, shift, group, a, t))                                                                                   \
    X(void, SetSelectionMode, (int32_t mode), (mode))                                                                 \
    X(int32_t, GetSelectionMode, (), ())                                                                              \
    X(void, ClearSelection, (), ())                                                                                   \
    X(void, ZoomToFit, (), ())                                                                                        \
    X(void, SetZoomBox, (const hbkPoint3f& min, const hbkPoint3f& max), (min, max))                                   \
    X(bool, PickPoint, (int32_t x, int32_t y, hbkPoint3f& position), (x, y, position))                                \
    X(bool, PickChunk, (int32_t x, int32_t y, int32_t& chunkId), (x, y, chunkId))                                     \
    X(int32_t, GetNumberOfChunks, (), ())                                                                             \
    X(bool, GetChunkIds, (std::vector<int32_t> & chunkIds), (chunkIds))                                               \
    X(void, ClearChunkDetectionHandler, (), ())                                                                       \
    X(float, GetInitialVolume, (), ())                                                                                \
    X(float, GetCurrentVolume, (), ())                                                                                \
    X(int32_t, GetDrawnTriangles, (), ())                                                                             \
    X(misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>>, GetRotationalProfile, (float value), (value))   \
    X(misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>>, GetInterpolatedRotationalProfile,                 \
      (float tolerance), (tolerance))                                                                                 \
    X(void, CompareWithStock, (bool& equal, const misc::hbString& path, const hbkTestSettings& settings, bool report), \
      (equal, path, settings, report))                                                                                \
    X(void, SetMeshQuality, (int32_t quality, int32_t level), (quality, level))                                       \
    X(int32_t, GetMeshQuality, (), ())                                                                                \
    X(void, SetMeshExportQuality, (int32_t quality), (quality))                                                       \
    X(int32_t, GetMeshExportQuality, (), ())                                                                          \
    X(void, SetMemoryLoad, (float load), (load))                                                                      \
    X(float, GetMemoryLoad, (), ())                                                                                   \
    X(void, SetParameterRecordA, (const ParameterRecord& record), (record))                                           \
    X(void, SetParameterRecordB, (const ParameterRecord& record), (record))                                           \
    X(void, Refine, (const CalvexUtil::RefineLayout& layout), (layout))                                               \
    X(void, StartRefine, (const CalvexUtil::RefineLayout& layout, int32_t intervalMs), (layout, intervalMs))          \
    X(void, StopRefine, (), ())                                                                                       \
    X(void, StartAutoRefine, (int32_t intervalMs, const CalvexUtil::RefineLayout& layout), (intervalMs, layout))      \
    X(void, StopAutoRefine, (), ())                                                                                   \
    X(bool, IsAutoRefineRunning, (), ())                                                                              \
    X(void, UpdateAutoRefineLayout, (const CalvexUtil::RefineLayout& layout), (layout))
