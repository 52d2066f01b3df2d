/*
 * Start records the local angles, and each update writes one running angle over the chosen axis of
 * that record. The other two are never read back from the transform, so they cannot drift. The
 * chosen axis turns from rotateDegree, not from its recorded angle.
 */
#include "game/camera/object_rotator.hpp"

#include <cmath>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

void ObjectRotator::describe(eng::ClassDescriber& d) {
    d.field("RotateAxis", &ObjectRotator::RotateAxis);
    d.field("RotarSpeed", &ObjectRotator::RotarSpeed);
    d.field("rotateDegree", &ObjectRotator::rotateDegree);
    d.field("OriginalRotate", &ObjectRotator::OriginalRotate);
}

void ObjectRotator::start() {
    OriginalRotate = transform().local_euler_angles();
}

void ObjectRotator::update() {
    // The remainder keeps its sign: 350 plus 20 becomes 10, and -350 minus 20 becomes -10.
    rotateDegree = std::fmod(rotateDegree + RotarSpeed * eng::Time::delta_time(), 360.0f);
    eng::Vector3 angles = OriginalRotate;
    switch (RotateAxis) {
        case Axis::Y:
            angles.y = rotateDegree;
            break;
        case Axis::Z:
            angles.z = rotateDegree;
            break;
        default:
            angles.x = rotateDegree;
            break;
    }
    transform().set_local_euler_angles(angles);
}
