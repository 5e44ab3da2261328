// The move-list handlers of the file interpreter: plain moves, arc sweeps and the stock
// combine and subtract entries, all appended as copies of the modal current move.
//
// currentMove carries every value that a statement does not give from one move-list entry to
// the next (position, orientation, centre, normal, roll, thread pitch and offset, spindle);
// each entry starts by resetting the per-statement fields (StartMoveListEntry). Positions are
// millimetres, angles degrees.
#include <charconv>
#include <cmath>

#include "foundation/hbNumberText.h"
#include "geometry/hbkQuaternion.h"
#include "nc/hbNCFileInterpreter.h"

#define HB_NC_LOG(text) Log(__FILE__, __LINE__, (text))

namespace CalvexUtil {

namespace {

struct MoveTypeEffect {
    hbNCMoveRecordType type;
    bool cutting;
    bool positioningOnly;
};

// By hbNCMoveType (the statement that created the move).
constexpr MoveTypeEffect kMoveTypeEffects[] = {
    {hbNCMoveRecordType::ClockwiseCircular, true, false},         // ARCCL
    {hbNCMoveRecordType::CounterClockwiseCircular, true, false},  // ARCCC
    {hbNCMoveRecordType::Linear, true, false},                    // CUT
    {hbNCMoveRecordType::Linear, false, true},                    // MOVE
    {hbNCMoveRecordType::Linear, false, false},                   // RAPID
    {hbNCMoveRecordType::Linear, true, false},                    // TURN
    {hbNCMoveRecordType::Thread, true, false},                    // THREAD
    {hbNCMoveRecordType::Wire, true, false},                      // WCUT
    {hbNCMoveRecordType::Wire, false, true},                      // WMOVE
    {hbNCMoveRecordType::CollisionMeshMove, true, false},         // MOVECOLLISIONMESH
};
constexpr int32_t kMoveTypeCount = static_cast<int32_t>(std::size(kMoveTypeEffects));

// Six significant digits, whatever the process locale.
std::wstring Number(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::wstring(buffer, result.ptr);
}

} // namespace

void hbNCFileInterpreter::HandleMove(const hbMoveInstruction& instruction) {
    const int32_t moveType = static_cast<int32_t>(instruction.GetMoveType());
    if (moveType < 0 || moveType >= kMoveTypeCount) {
        throw misc::hbException(0, L"Move statement" + StatementLine() + L" of unknown move type " +
                                       misc::ToString(moveType).GetText() + L"; the move types are 0 to " +
                                       misc::ToString(kMoveTypeCount - 1).GetText());
    }
    hbNCMoveRecord& m = currentMove;
    StartMoveListEntry(m);
    const hbMoveInstruction::GivenFlags& given = instruction.GetGivenFlags();
    const auto take = [&](hbMoveGiven flag, float value, float& into, bool changes) {
        if (given[flag]) {
            into = value;
            if (changes)
                m.changed = true;
        }
    };
    take(hbMoveGivenToolTipPosX, instruction.GetToolTipPosX(), m.position.x, true);
    take(hbMoveGivenToolTipPosY, instruction.GetToolTipPosY(), m.position.y, true);
    take(hbMoveGivenToolTipPosZ, instruction.GetToolTipPosZ(), m.position.z, true);
    take(hbMoveGivenToolOrientationX, instruction.GetToolOrientationX(), m.orientation.x, true);
    take(hbMoveGivenToolOrientationY, instruction.GetToolOrientationY(), m.orientation.y, true);
    take(hbMoveGivenToolOrientationZ, instruction.GetToolOrientationZ(), m.orientation.z, true);
    take(hbMoveGivenArcCenterX, instruction.GetArcCenterX(), m.arcCenter.x, false);
    take(hbMoveGivenArcCenterY, instruction.GetArcCenterY(), m.arcCenter.y, false);
    take(hbMoveGivenArcCenterZ, instruction.GetArcCenterZ(), m.arcCenter.z, false);
    take(hbMoveGivenArcNormalX, instruction.GetArcNormalX(), m.arcNormal.x, false);
    take(hbMoveGivenArcNormalY, instruction.GetArcNormalY(), m.arcNormal.y, false);
    take(hbMoveGivenArcNormalZ, instruction.GetArcNormalZ(), m.arcNormal.z, false);
    // The upper wire guide overwrites the orientation's x and y, after TX and TY.
    take(hbMoveGivenWireUpperPosX, instruction.GetWireUpperPosX(), m.orientation.x, true);
    take(hbMoveGivenWireUpperPosY, instruction.GetWireUpperPosY(), m.orientation.y, true);
    take(hbMoveGivenRollAngle, instruction.GetRollAngle(), m.rollAngle, true);
    take(hbMoveGivenThreadPitch, instruction.GetThreadPitch(), m.threadPitch, false);
    take(hbMoveGivenThreadOffset, instruction.GetThreadOffset(), m.threadOffset, false);
    take(hbMoveGivenSpindle, instruction.GetSpindle(), m.spindle, false);

    const MoveTypeEffect& effect = kMoveTypeEffects[moveType];
    m.type = effect.type;
    m.cutting = effect.cutting && !instruction.GetRapid();
    m.positioningOnly = effect.positioningOnly;
    moves.push_back(m);
    CountHandled();
}

void hbNCFileInterpreter::HandleArcMove(const hbArcMoveInstruction& instruction) {
    // The start point is the end of the entry before; without one there is nothing to sweep.
    if (moves.empty()) {
        throw SemanticErrorException(L"ARCCUT" + StatementLine() +
                                     L" has no start point: no move comes before it in the move list");
    }
    // On a copy, so that an arc that cannot be swept leaves the current move as it was.
    hbNCMoveRecord m = currentMove;
    StartMoveListEntry(m);
    const hbArcMoveInstruction::GivenFlags& given = instruction.GetGivenFlags();
    if (given[hbArcMoveGivenArcCenterX])
        m.arcCenter.x = instruction.GetArcCenterX();
    if (given[hbArcMoveGivenArcCenterY])
        m.arcCenter.y = instruction.GetArcCenterY();
    if (given[hbArcMoveGivenArcCenterZ])
        m.arcCenter.z = instruction.GetArcCenterZ();
    if (given[hbArcMoveGivenArcNormalX])
        m.arcNormal.x = instruction.GetArcNormalX();
    if (given[hbArcMoveGivenArcNormalY])
        m.arcNormal.y = instruction.GetArcNormalY();
    if (given[hbArcMoveGivenArcNormalZ])
        m.arcNormal.z = instruction.GetArcNormalZ();
    m.type = instruction.GetClockwise() ? hbNCMoveRecordType::ClockwiseArcSweep
                                        : hbNCMoveRecordType::CounterClockwiseArcSweep;
    if (instruction.GetRapid())
        m.cutting = false;
    m.sweepAngle = instruction.GetSweepAngle();
    m.heightChange = instruction.GetHeightChange();
    m.radiusChange = instruction.GetRadiusChange();
    if (m.arcNormal == cadcam::hbTPoint3d<float>())
        m.arcNormal = {0, 0, 1};
    const cadcam::hbTPoint3d<float> normal =
        m.type == hbNCMoveRecordType::ClockwiseArcSweep ? -m.arcNormal : m.arcNormal;
    m.position = ComputeArcSweepEnd(moves.back().position, m.sweepAngle, m.arcCenter, normal, m.heightChange,
                                    m.radiusChange);
    // Values that are each finite can still give an end beyond the float range, or none at
    // all (a sweep of 3e38 degrees has no sine): raised here, at the statement, rather than
    // handed on as a move to nowhere.
    if (!std::isfinite(m.position.x) || !std::isfinite(m.position.y) || !std::isfinite(m.position.z))
        throw SemanticErrorException(L"ARCCUT" + StatementLine() + L": the arc (sweep " + Number(m.sweepAngle) +
                                     L", height change " + Number(m.heightChange) + L", radius change " +
                                     Number(m.radiusChange) + L") has no finite end point");
    currentMove = m;
    moves.push_back(m);
    CountHandled();
}

cadcam::hbTPoint3d<float> hbNCFileInterpreter::ComputeArcSweepEnd(const cadcam::hbTPoint3d<float>& start,
                                                                  float sweepAngle,
                                                                  const cadcam::hbTPoint3d<float>& center,
                                                                  const cadcam::hbTPoint3d<float>& normal,
                                                                  float heightChange, float radiusChange) {
    cadcam::hbTPoint3d<float> n = normal == cadcam::hbTPoint3d<float>() ? cadcam::hbTPoint3d<float>{0, 0, 1} : normal;
    n /= cadcam::Length(n);
    const cadcam::hbTPoint3d<float> v = start - center;
    const float axial = cadcam::Dot(n, v);
    const cadcam::hbTPoint3d<float> radial = v - axial * n;
    const float rho = cadcam::Length(radial);
    if (rho == 0.0f) {
        const std::wstring text = L"Arc sweep cut center and start point must be different.";
        HB_NC_LOG(text);
        throw SemanticErrorException(text);
    }
    const cadcam::hbTPoint3d<float> scaled = radial * ((rho + radiusChange) / rho);
    const cadcam::hbTPoint3d<float> turned = hbkQuaternion::FromAxisAngle(sweepAngle, n).RotateVector(scaled);
    return center + turned + n * (axial + heightChange);
}

void hbNCFileInterpreter::AppendStockFileEntry(const std::u32string& fileName, hbNCMoveRecordType type) {
    const misc::hbString name = ConvertFileName(fileName);
    StartMoveListEntry(currentMove);
    currentMove.fileName = name;
    currentMove.type = type;
    moves.push_back(currentMove);
    CountHandled();
}

void hbNCFileInterpreter::HandleFileCombineStock(const hbFileCombineStockInstruction& instruction) {
    AppendStockFileEntry(instruction.GetFileName(), hbNCMoveRecordType::StockCombine);
}

void hbNCFileInterpreter::HandleFileSubstractStock(const hbFileSubstractStockInstruction& instruction) {
    AppendStockFileEntry(instruction.GetFileName(), hbNCMoveRecordType::StockSubtract);
}

} // namespace CalvexUtil
