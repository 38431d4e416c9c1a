#pragma once
// Frame times of one world. Read through World::Time().

namespace rt {

class Time {
public:
    /// Seconds of game time this frame (scaled); during a physics step it reads
    /// as the physics step length, so one timer serves both kinds of hook.
    float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Real seconds this frame, whatever the time scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    /// Game seconds since the world started (scaled).
    double TimeSinceStart() const { return time_; }
    /// Real seconds since the world started, whatever the time scale.
    double UnscaledTime() const { return unscaledTime_; }
    /// Real seconds since the world was created, read now (not at frame start).
    double RealtimeSinceStartup() const;
    int FrameCount() const { return frameCount_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }
    /// The longest real frame the loop accepts; longer frames are cut to it.
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    int MaxPhysicsStepsPerFrame() const { return maxPhysicsStepsPerFrame_; }
    /// The frame rate the game asks the window loop for (0: the display's own).
    int TargetFrameRate() const { return targetFrameRate_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    void SetMaxPhysicsStepsPerFrame(int steps) { maxPhysicsStepsPerFrame_ = steps < 1 ? 1 : steps; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond < 0 ? 0 : framesPerSecond; }

private:
    friend class World;

    void BeginFrame(float realSeconds);

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int maxPhysicsStepsPerFrame_ = 8;
    int targetFrameRate_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double startRealtime_ = 0;
    int frameCount_ = 0;
    bool inPhysicsStep_ = false;
    double physicsOwed_ = 0;
};

}  // namespace rt
