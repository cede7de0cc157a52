// A bare Box2D copy of a world the engine built: every body, fixture and wheel joint with its
// state, for benchmarks that step the same bodies through the engine and through bare Box2D.
#pragma once

#include <box2d/box2d.h>

#include <map>
#include <memory>

namespace bench {

// Copies every body, fixture and wheel joint of source into a new world.
inline std::unique_ptr<b2World> CloneWorld(b2World& source) {
    auto world = std::make_unique<b2World>(source.GetGravity());
    std::map<b2Body*, b2Body*> bodies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        if (def.type == b2_dynamicBody) copy->SetMassData(&mass);
        bodies[b] = copy;
    }
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_wheelJoint) continue;
        auto* w = static_cast<b2WheelJoint*>(j);
        b2WheelJointDef def;
        def.bodyA = bodies[w->GetBodyA()];
        def.bodyB = bodies[w->GetBodyB()];
        def.localAnchorA = w->GetLocalAnchorA();
        def.localAnchorB = w->GetLocalAnchorB();
        def.localAxisA = w->GetLocalAxisA();
        def.enableMotor = w->IsMotorEnabled();
        def.motorSpeed = w->GetMotorSpeed() != 0 ? w->GetMotorSpeed() : -25.0f;
        def.maxMotorTorque = w->GetMaxMotorTorque();
        def.stiffness = w->GetStiffness();
        def.damping = w->GetDamping();
        world->CreateJoint(&def);
    }
    return world;
}

}  // namespace bench
