#pragma once
// The form changes on the screen: the robot's car and snake controls bound to the form switcher,
// and the controls of the car (gun, missile, back to the robot) and of the snake (back to the
// robot), each panel shown only while its form is. A key stands for each (README lists them).
struct GameplayWorld;

void build_form_controls(const GameplayWorld& world);
