#pragma once

// The interface file "PrimarySuccessView": the primary-success content with the control tagged 100
// (go to senior verification) and the one tagged 101 (skip). Registered once with the interface registry.
namespace PrimarySuccessView {
inline constexpr const char* kName = "PrimarySuccessView";
inline constexpr long kSeniorTag = 100;
inline constexpr long kSkipTag = 101;
void registerLayout();
} // namespace PrimarySuccessView
