# The menu actions that walk the example folder's menus, for the scripts that
# compare two builds of kirimine-cli on it: each item of the first menus, a
# sub-menu and back, and an item that takes the input box's number.
example_menu_actions=(menu show select:0 execute select:1 execute show select:0 execute back
                      select:2 execute show input:12 select:3 execute show)
