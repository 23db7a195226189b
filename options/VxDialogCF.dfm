inherited VxDialog: TfrmVxDialog
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  KeyPreview = True
  OnCreate = FormCreate
end
