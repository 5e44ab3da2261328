#pragma once
// The errors of the geometry evaluator: misc::hbException code 0 with the text
// "cadcam::hbGeometryEvaluator::<operation>: <message>".
namespace cadcam::hbGeometryEvaluator {

inline constexpr const wchar_t* zeroLengthMessage = L"Impossible to evaluate zero-length geometry.";
inline constexpr const wchar_t* paramRangeMessage = L"Param should be within [0, 1] range";
inline constexpr const wchar_t* calculationFailedMessage = L"Calculation failed";
inline constexpr const wchar_t* notOnGeometryMessage = L"Point is not on the given geometry.";

[[noreturn]] void RaiseEvaluatorError(const wchar_t* operation, const wchar_t* message);

} // namespace cadcam::hbGeometryEvaluator
