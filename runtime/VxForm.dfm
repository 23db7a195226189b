object VxForm: TVxForm
  Left = 0
  Top = 0
  Width = 400
  Height = 191
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Height = -13
  Font.Name = '宋体'
  KeyPreview = True
  Position = poScreenCenter
  Scaled = False
  ShowHint = True
  OnCreate = FormCreate
  OnShow = FormShow
  object VxConverter: TCodeConverter
    DesignType = dtClient
  end
  object LangController: TVxLangController
    Active = False
  end
end
