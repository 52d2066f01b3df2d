#pragma once
// Why a level was lost: the index of each cause in the level controller's `States`, whose
// entries the gameplay scene authors in this order, so the failed screen names the real cause.
struct LossReason {
    static constexpr int Destroyed = 0;       // the robot's health ran out
    static constexpr int TimeUp = 1;          // the clock reached zero with objectives left
    static constexpr int FellInWater = 2;     // the robot touched water
    static constexpr int SurvivalFailed = 3;  // the survival round was not won
};
