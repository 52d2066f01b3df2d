#pragma once
// What makes the snake form crawl and fight: a sliding physics body around its head and neck,
// its state machine ("IsMoving"; the "Shoot" state rears the head), the Snake_Controller firing
// its rocket pod (aimed at the screen centre and seeking enemies), and the Snake_Body laying the
// segments along its path.
namespace eng {
class GameObject;
class WeaponController;
}  // namespace eng

void add_snake_drive(eng::GameObject& snake, eng::WeaponController& weapons);
