#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/content/movers/out_and_back_movers.h"
#include "game/content/rotators/roation_onject.h"
#include "game/content/rotators/rotation_to_angle.h"

// Sequencers that start a row of movers or rotators one after another,
// `timeDelay` seconds of game time apart, and then end: piece i begins i x
// timeDelay after the first, and pieces with equal settings keep that offset.
// A piece missing from the scene is skipped; its wait still counts.
template <class Piece>
class StartInTurn : public engine::Component {
public:
    void Start() override {
        if (!(timeDelayRef() >= 0.0f)) {
            engine::Log::Warning(std::string("[") + typeName() + "] timeDelay is not a number of seconds of 0 or "
                                 "more; its pieces stay where they are");
            return;
        }
        engine::StartRoutine(*this, Run(engine::Ref<StartInTurn>(this), piecesRef(), timeDelayRef()));
    }

protected:
    virtual const char* typeName() const = 0;
    virtual std::vector<engine::Ref<Piece>>& piecesRef() = 0;
    virtual float timeDelayRef() const = 0;
    virtual void StartPiece(Piece& piece) = 0;

private:
    static engine::Routine Run(engine::Ref<StartInTurn> self, std::vector<engine::Ref<Piece>> pieces, float wait) {
        for (const auto& piece : pieces) {
            if (!self) co_return;
            if (piece) self->StartPiece(*piece);
            co_await engine::WaitForSeconds(wait);
        }
    }
};

// Starts a row of RoationOnject turners.
class Obstacle7 : public StartInTurn<RoationOnject> {
public:
    std::vector<engine::Ref<RoationOnject>> rotations;
    float timeDelay = 0.1f;
    float delay = 0.0f;

    void Start() override {
        delay = timeDelay;
        StartInTurn::Start();
    }

protected:
    const char* typeName() const override { return "Obstacle7"; }
    std::vector<engine::Ref<RoationOnject>>& piecesRef() override { return rotations; }
    float timeDelayRef() const override { return timeDelay; }
    void StartPiece(RoationOnject& piece) override { piece.Rotate(); }
};

// Starts a row of MoveObject movers, each looping.
class Obstacle12 : public StartInTurn<MoveObject> {
public:
    std::vector<engine::Ref<MoveObject>> moveObjs;
    float timeDelay = 0.1f;

protected:
    const char* typeName() const override { return "Obstacle12"; }
    std::vector<engine::Ref<MoveObject>>& piecesRef() override { return moveObjs; }
    float timeDelayRef() const override { return timeDelay; }
    void StartPiece(MoveObject& piece) override { piece.Move(true); }
};

// Starts a row of MoveToPoint movers, each looping.
class ObstacleMoveChild2 : public StartInTurn<MoveToPoint> {
public:
    std::vector<engine::Ref<MoveToPoint>> objMove;
    float timeDelay = 0.5f;
    float wait = 0.0f;

    void Start() override {
        wait = timeDelay;
        StartInTurn::Start();
    }

protected:
    const char* typeName() const override { return "ObstacleMoveChild2"; }
    std::vector<engine::Ref<MoveToPoint>>& piecesRef() override { return objMove; }
    float timeDelayRef() const override { return timeDelay; }
    void StartPiece(MoveToPoint& piece) override { piece.Move(true); }
};

// Starts a row of RotationToAngle swingers through their virtual Rotate, so
// an Obstacle33 among them swings and launches its wheel.
class RotationChild : public StartInTurn<RotationToAngle> {
public:
    std::vector<engine::Ref<RotationToAngle>> objRotate;
    float timeDelay = 0.5f;
    float wait = 0.0f;

    void Start() override {
        wait = timeDelay;
        StartInTurn::Start();
    }

protected:
    const char* typeName() const override { return "RotationChild"; }
    std::vector<engine::Ref<RotationToAngle>>& piecesRef() override { return objRotate; }
    float timeDelayRef() const override { return timeDelay; }
    void StartPiece(RotationToAngle& piece) override { piece.Rotate(); }
};
